// The writers of MEET.XML, the management file of the meeting records (打合せ簿): ExportMEET02 for
// the index standard codes 1 and 2, ExportMEET03 for every other code.
#pragma once

#include "xmlxc/export/IStyleSheet.h"
#include "xmlxc/export/MeetWriter.h"

namespace dt {

class ExportMEET02 : public MeetWriter
{
public:
    ExportMEET02();
};

class ExportMEET03 : public MeetWriter, public IStyleSheet
{
public:
    ExportMEET03();
    bool ExportStyleSheet() const override { return MeetWriter::ExportStyleSheet(); }
    void setExportStyleSheet(bool on) override { MeetWriter::setExportStyleSheet(on); }
};

} // namespace dt
