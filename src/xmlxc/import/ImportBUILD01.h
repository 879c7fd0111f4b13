// The management file of one building-works document kind (PLAN.XML … OTHRS.XML) read into the new
// project: one row per document in the kind's table, its original files, its contractor's note and
// reserve lines, and the software information; every delivered file it names is listed for the
// copy into the kind's project folder. The completion drawings share this frame (ImportDRAWINGB1).
#pragma once

#include "xmlxc/import/ImportBuildReader.h"

#include <cstdint>

namespace dt {

// The frame of the kind readers: the walk over the documents and the second pass over each
// document's original files and "その他".
class ImportBuildDocument : public ImportBuildReader
{
protected:
    QString RootName() const override;
    void Walk(const xml::Node *root) override;

    // One document's element ("資料情報") and its original-file element with the two names in it.
    virtual QString DocumentElement() const = 0;
    virtual QString OriginalElement() const = 0;
    virtual QString OriginalNameElement() const = 0;
    virtual QString OriginalSoftwareElement() const = 0;
    // The first pass over a document: its row written and its data file listed. The new DataID.
    virtual std::int32_t AddDocument(const xml::Node *document) = 0;

    // The row of the kind's table with DataID and vno (its place among the rows, from 1), the
    // fields given; its data file listed when named.
    std::int32_t AddDataRow(QStringList fields, QVariantList values, const QString &dataFileName);

    int kind_ = 0;

private:
    void addOriginalFile(const xml::Node *original, std::int32_t dataId);
    void readOther(const xml::Node *other, std::int32_t dataId);
};

class ImportBUILD01 : public ImportBuildDocument
{
public:
    // The kind, 1 to 10; any other reads nothing.
    std::int32_t BuildType() const { return kind_; }
    void setBuildType(std::int32_t kind) { kind_ = kind; }

protected:
    QString DocumentElement() const override { return QStringLiteral("資料情報"); }
    QString OriginalElement() const override { return QStringLiteral("資料オリジナルファイル情報"); }
    QString OriginalNameElement() const override { return QStringLiteral("資料オリジナルファイル名"); }
    QString OriginalSoftwareElement() const override { return QStringLiteral("資料オリジナルファイル作成ソフトウェア名"); }
    std::int32_t AddDocument(const xml::Node *document) override;
};

} // namespace dt
