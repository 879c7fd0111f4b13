// The writers of PLAN.XML, the management file of the construction plans (施工計画書):
// ExportPLAN02 for the index standard codes 1 and 2, ExportPLAN03 for every other code.
#pragma once

#include "xmlxc/export/PlanFacilityWriter.h"

namespace dt {

class ExportPLAN02 : public PlanFacilityWriter
{
public:
    ExportPLAN02();
};

class ExportPLAN03 : public PlanFacilityWriter, public IStyleSheet
{
public:
    ExportPLAN03();
    bool ExportStyleSheet() const override { return PlanFacilityWriter::ExportStyleSheet(); }
    void setExportStyleSheet(bool on) override { PlanFacilityWriter::setExportStyleSheet(on); }
};

} // namespace dt
