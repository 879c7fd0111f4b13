// The plan and facility file readers: one row per plan or facility document with its original
// files, remarks and reserve lines, and the software rows. The facility classes are the plan
// classes under other names, so one reader takes a table of those names.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

namespace dt {

// The names that tell a plan reader from a facility reader.
struct PlanKind
{
    const char16_t *root;          // "plandata"
    const char16_t *document;      // "施工計画書情報"
    const char16_t *nameElement;   // "施工計画書名称"
    const char16_t *nameField;     // "Planname"
    const char16_t *idField;       // "PlanID"
    const char16_t *table;         // "tPLAN"
    const char16_t *orgPrefix;     // "施工計画書" before "オリジナルファイル名" and so on
    const char16_t *folder;        // "PLAN\ORG"
    const char16_t *olderVersion;  // "02"
};
extern const PlanKind kPlanKind;
extern const PlanKind kFacilityKind;

class ImportPlanReader : public ImportCivilReader
{
public:
    QString DocumentFile() const { return file_; }
    void setDocumentFile(const QString &path) { file_ = path; }

protected:
    ImportPlanReader(const PlanKind &kind, bool family03) : ImportCivilReader(family03, kind.olderVersion), kind_(kind) {}
    QString ManagementFile() const override { return file_; }
    QString RootName() const override { return QString::fromUtf16(kind_.root); }
    QString SoftwareTable() const override { return table("_SOFT"); }
    void ReadElement(const xml::Node *element) override;

private:
    QString table(const char *suffix = "") const { return QString::fromUtf16(kind_.table) + QLatin1String(suffix); }
    void readDocument(const xml::Node *element, std::int32_t n);

    const PlanKind &kind_;
    QString file_;
    std::int32_t documents_ = 0;
};

class ImportPLAN03 : public ImportPlanReader
{
public:
    ImportPLAN03() : ImportPlanReader(kPlanKind, true) {}
    QString PlanFile() const { return DocumentFile(); }
    void setPlanFile(const QString &path) { setDocumentFile(path); }
};
class ImportPLAN02 : public ImportPlanReader
{
public:
    ImportPLAN02() : ImportPlanReader(kPlanKind, false) {}
    QString PlanFile() const { return DocumentFile(); }
    void setPlanFile(const QString &path) { setDocumentFile(path); }
};
class ImportFACILITY03 : public ImportPlanReader
{
public:
    ImportFACILITY03() : ImportPlanReader(kFacilityKind, true) {}
    QString FacilityFile() const { return DocumentFile(); }
    void setFacilityFile(const QString &path) { setDocumentFile(path); }
};
class ImportFACILITY02 : public ImportPlanReader
{
public:
    ImportFACILITY02() : ImportPlanReader(kFacilityKind, false) {}
    QString FacilityFile() const { return DocumentFile(); }
    void setFacilityFile(const QString &path) { setDocumentFile(path); }
};

} // namespace dt
