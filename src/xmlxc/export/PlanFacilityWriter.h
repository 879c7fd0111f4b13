// The plan and facility files (PLAN.XML, FACILITY.XML) are built alike, element for element: one
// writer over a format table per kind and guideline family. The four writer classes of these
// files (ExportPLAN.h, ExportFACILITY.h) only hand it their table.
#pragma once

#include "xmlxc/export/DocumentWriter.h"
#include "xmlxc/export/IStyleSheet.h"

#include <initializer_list>
#include <vector>

namespace dt {

// The lines after the declaration for a set of standard codes.
struct HeaderLines
{
    std::vector<std::int32_t> codes;
    const char16_t *doctype;
    const char16_t *styleSheet; // nullptr: none, whatever the user chose
};

// The lines of the first entry that names the code, the style-sheet line only when chosen.
QStringList HeaderLinesFor(const std::vector<HeaderLines> &headers, std::int32_t code, bool styleSheet);

struct PlanFamilyFormat
{
    const char16_t *kindTitle;    // 施工計画書
    const char16_t *table;        // tPLAN
    const char16_t *orgTable;     // tPLAN_ORGFILES
    const char16_t *reserveTable; // tPLAN_RESERVE
    const char16_t *keyColumn;    // PlanID
    const char16_t *nameColumn;   // Planname
    const char16_t *kindFolder;   // PLAN
    const char16_t *prefix;       // PLA
    std::int32_t category;
    const char16_t *rootName;     // plandata
    const char16_t *deliveryFile; // PLAN.XML
    const char16_t *dtdVersion;
    // Element names by their number in the string table; 0 where the format has no such element.
    int softwareInfo, document, softwareTag;
    int serialNo, name, originalFile, other;
    int originalName, originalNameJP, originalSoftware, originalContent;
    int compNote, orderNote, reserve;
    std::vector<HeaderLines> headers;
};

class PlanFacilityWriter : public DocumentWriter
{
public:
    explicit PlanFacilityWriter(const PlanFamilyFormat &format) : format_(format) {}

    // 03 family only (the writers of that family offer it through IStyleSheet): write the
    // style-sheet line.
    bool ExportStyleSheet() const { return styleSheet_; }
    void setExportStyleSheet(bool on) { styleSheet_ = on; }

protected:
    QString rootName() const override { return QString::fromUtf16(format_.rootName); }
    QString dtdVersion() const override { return QString::fromUtf16(format_.dtdVersion); }
    QString kindTitle() const override { return QString::fromUtf16(format_.kindTitle); }
    QString deliveryFileName() const override { return QString::fromUtf16(format_.deliveryFile); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;

private:

    const PlanFamilyFormat &format_;
    bool styleSheet_ = false;
};

// The software information that every file of the 02 family begins with; a child whose text is
// empty is left out.
xml::Node *CreateSoftwareInfoElement(xml::Document &doc, int elementId, bool keepEmpty);

} // namespace dt
