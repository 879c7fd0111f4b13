// The meeting file reader: one tMEET row per meeting record with its original files, remarks and
// reserve lines, the software rows and (03) the links to drawings by file name and to photos by
// serial number, which the drawing reader completes later.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

namespace dt {

class ImportMeetReader : public ImportDocumentReader
{
public:
    QString MeetFile() const { return file_; }
    void setMeetFile(const QString &path) { file_ = path; }

protected:
    explicit ImportMeetReader(bool family03) : family03_(family03) {}
    QString ManagementFile() const override { return file_; }
    QString RootName() const override { return QStringLiteral("meetdata"); }
    bool AcceptsVersion(const QString &version) const override;
    QString VersionLabel() const override;
    void Walk(const xml::Node *root) override;

private:
    void readMeeting(const xml::Node *element, std::int32_t n);
    void readLinks(const xml::Node *element, std::int32_t n);
    void readOriginal(const xml::Node *element, std::int32_t n);
    void readRemarks(const xml::Node *element, std::int32_t n);
    void readSoftware(const xml::Node *element);

    bool family03_;
    QString file_;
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
