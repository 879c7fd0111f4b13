// The writers of FACILITY.XML, the management file of the facility documents (設備図書), written
// only for the index standard codes 2, 7 and 11: ExportFACILITY02 for 2, ExportFACILITY03 for 7 and 11.
#pragma once

#include "xmlxc/export/PlanFacilityWriter.h"

namespace dt {

class ExportFACILITY02 : public PlanFacilityWriter
{
public:
    ExportFACILITY02();
};

class ExportFACILITY03 : public PlanFacilityWriter, public IStyleSheet
{
public:
    ExportFACILITY03();
    bool ExportStyleSheet() const override { return PlanFacilityWriter::ExportStyleSheet(); }
    void setExportStyleSheet(bool on) override { PlanFacilityWriter::setExportStyleSheet(on); }
};

} // namespace dt
