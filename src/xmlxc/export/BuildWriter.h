// What the two building-works document writers share (the nine document kinds and the completion
// drawings): the kind's file format, the software information, the delivery names made from a
// row's position (written back into the project outside check mode), the files listed for copying
// with their sector-rounded space, and the closing "その他" group of a row.
#pragma once

#include "xmlxc/export/DocumentWriter.h"

#include <optional>

namespace dt {

// The file format of a building kind.
struct BuildKindFormat
{
    const char16_t *root; // "plandata"
    const char16_t *dtd;  // "PLAN_B01.DTD"
    const char16_t *stem; // "PLAN": the documents' delivery names
    const char16_t *prefix; // "PL": the original files' delivery names
};
// The format of kind 1 to 10; nullptr outside.
const BuildKindFormat *GetBuildKindFormat(int kind);

// The DTD_version the building writers give their root for an index rule: "02" for 1, "03" for 6
// and 7, "01" for every other code.
QString BuildDtdVersion(std::int32_t standardType);

// The serial of a document's position (001 … 999, A00 … Z99) and of an original file's position
// within its document (01 … 99, A0 … Z9); nothing past the last code, where names would collide.
std::optional<QString> BuildDocumentSerial(std::int64_t position);
std::optional<QString> BuildOriginalSerial(std::int64_t position);
// The delivery name of a document (SCHED001.PDF) and of an original file (PL001_01.DOC): the
// extension is the stored name's, in upper case (the whole name when it has no dot). Nothing for
// an empty stored name or a position past the last code.
std::optional<QString> MakeBuildDocumentName(const QString &stem, const QString &storedName, std::int64_t position);
std::optional<QString> MakeBuildOriginalName(const QString &prefix, const QString &storedName, std::int64_t position,
                                             std::int64_t filePosition);

class BuildWriter : public DocumentWriter
{
public:
    std::int32_t BuildType() const { return buildType_; }

protected:
    void setKind(std::int32_t kind) { buildType_ = kind; }
    const BuildKindFormat &format() const;

    QString rootName() const override;
    QString kindTitle() const override;
    QString deliveryFileName() const override;
    // The two lines before the tree, for the standard code that writes them.
    QStringList headerLinesFor(std::int32_t code) const;

    void appendSoftwareInfo(xml::Document &doc, xml::Node *root) const;

    // One file a row names, as the row pass hands it on.
    struct NamedFile
    {
        QString storedName;   // as the project stores it
        QString sourcePath;   // {project}\{work folder}[\ORG]\{stored name}
        QString deliveryName; // empty when none could be made
    };
    // Names a file of the row at `position` (and, for an original file, at `filePosition`), writes
    // the name (or an empty one) into OutputFileName of the row `rowId` of `table` outside check
    // mode, lists the file for copying when its source exists (else notes it in MissingFiles), and
    // adds the finding findingHead + label + "' の提出データ用ファイル名を作成できませんでした。"
    // when no name could be made. A stored name that would leave its folder is refused with a finding of its own.
    NamedFile nameFile(const dao::DatabasePtr &db, const QString &table, const QString &idColumn, const QVariant &rowId,
                       const QString &storedName, std::int64_t position, std::int64_t filePosition,
                       const QString &findingHead, const QString &label);
    // The element of a delivery name (with the source path as comment in check mode).
    xml::Node *nameElement(xml::Document &doc, const QString &elementName, const NamedFile &file) const;
    // The original files of the row: one group per row of the kind's original-file table, in the
    // order vno, ID, each named and listed.
    void appendOriginalFiles(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QVariant &dataId,
                             std::int64_t position, const QString &groupName, const QString &nameElementName,
                             const QString &softwareElementName, const QString &findingHead);
    // "その他" with the contractor's note and the reserve lines, when it gets any.
    void appendOther(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QVariant &dataId,
                     const QVariant &compNote) const;

    // Lists a file with its length rounded up to the sector size in NeedSpace.
    void listBuildFile(const QString &deliveryPath, const QString &sourcePath);

private:
    std::int32_t buildType_ = 0;
};

} // namespace dt
