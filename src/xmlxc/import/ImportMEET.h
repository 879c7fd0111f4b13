// The meeting file reader: one tMEET row per meeting record with its original files, remarks and
// reserve lines, the software rows and (03) the links to drawings by file name and to photos by
// serial number, which the drawing reader completes later.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

namespace dt {

class ImportMeetReader : public ImportCivilReader
{
public:
    QString MeetFile() const { return file_; }
    void setMeetFile(const QString &path) { file_ = path; }

protected:
    explicit ImportMeetReader(bool family03) : ImportCivilReader(family03) {}
    QString ManagementFile() const override { return file_; }
    QString RootName() const override { return QStringLiteral("meetdata"); }
    QString SoftwareTable() const override { return QStringLiteral("tMEET_SOFT"); }
    void ReadElement(const xml::Node *element) override;

private:
    void readMeeting(const xml::Node *element, std::int32_t n);
    void readLinks(const xml::Node *element, std::int32_t n);

    QString file_;
    std::int32_t meetings_ = 0;
};

class ImportMEET03 : public ImportMeetReader
{
public:
    ImportMEET03() : ImportMeetReader(true) {}
};

class ImportMEET02 : public ImportMeetReader
{
public:
    ImportMEET02() : ImportMeetReader(false) {}
};

} // namespace dt
