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
    // The word the elements of one document start with: "資料" for "資料情報",
    // "資料オリジナルファイル情報" and the two names in it.
    explicit ImportBuildDocument(const char16_t *elementPrefix);
    QString RootName() const override;
    void Walk(const xml::Node *root) override;

    // The first pass over a document: its row written and its data file listed. The new DataID.
    virtual std::int32_t AddDocument(const xml::Node *document) = 0;

    // The row of the kind's table with DataID and vno (its place among the rows, from 1), the
    // fields given; its data file listed when named.
    std::int32_t AddDataRow(QStringList fields, QVariantList values, const QString &dataFileName);

    int kind_ = 0;

private:
    void addOriginalFile(const xml::Node *original, std::int32_t dataId);
    void readOther(const xml::Node *other, std::int32_t dataId);

    const QString documentElement_, originalElement_, originalNameElement_, originalSoftwareElement_;
};

class ImportBUILD01 : public ImportBuildDocument
{
public:
    ImportBUILD01() : ImportBuildDocument(u"資料") {}
    // The kind, 1 to 10; any other reads nothing.
    std::int32_t BuildType() const { return kind_; }
    void setBuildType(std::int32_t kind) { kind_ = kind; }

protected:
    std::int32_t AddDocument(const xml::Node *document) override;
};

} // namespace dt
