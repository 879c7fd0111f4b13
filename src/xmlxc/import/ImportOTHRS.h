// The others file reader: one tOTHRS row per other document with its original files, reserve lines
// and remarks, the software rows and (03) the sub-folders, checked against the original-file
// folders the index file names.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

namespace dt {

class ImportOthrsReader : public ImportCivilReader
{
public:
    QString OthrsFile() const { return file_; }
    void setOthrsFile(const QString &path) { file_ = path; }

protected:
    explicit ImportOthrsReader(bool family03) : ImportCivilReader(family03) {}
    QString ManagementFile() const override { return file_; }
    QString RootName() const override { return QStringLiteral("othrsdata"); }
    QString SoftwareTable() const override { return QStringLiteral("tOTHRS_SOFT"); }
    void ReadElement(const xml::Node *element) override;

    struct SubFolder
    {
        std::int32_t id = 0;
        QString name, nameJP;
        QString refused; // a name that would lead out of OTHRS: never stored, its files not read
    };
    void readSubFolder(const xml::Node *element, std::int32_t n);
    void readDocument(const xml::Node *element, std::int32_t k, const SubFolder *folder);
    void readOriginal(const xml::Node *element, std::int32_t othrsId, const SubFolder *folder);

    QString file_;
    OrgFolders folders_;
    // Sub-folders of the 03 family, documents of the older one.
    std::int32_t count_ = 0;
};

class ImportOTHRS03 : public ImportOthrsReader
{
public:
    ImportOTHRS03() : ImportOthrsReader(true) {}
    const OrgFolders &Folders() const { return folders_; }
    // The original-file folders the index file names; without them no sub-folder check is made.
    void setINDC_Folders(const OrgFolders *folders) { indexFolders_ = folders; }
    bool ImportXML() override;

private:
    void CheckSubFolders();
    const OrgFolders *indexFolders_ = nullptr;
};

class ImportOTHRS02 : public ImportOthrsReader
{
public:
    ImportOTHRS02() : ImportOthrsReader(false) {}
};

} // namespace dt
