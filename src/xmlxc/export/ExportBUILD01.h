// The management file of nine building-works document kinds (all but the completion drawings): per
// document its classification, name, date, delivery file name and original files, with "その他".
// One writer serves every kind; BuildType picks the kind's root, DTD, tables and names.
#pragma once

#include "xmlxc/export/BuildWriter.h"

namespace dt {

class ExportBUILD01 : public BuildWriter
{
public:
    void setBuildType(std::int32_t kind) { setKind(kind); }

protected:
    QString dtdVersion() const override { return BuildDtdVersion(StandardType()); }
    QStringList headerLines() const override { return headerLinesFor(14); }
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
};

} // namespace dt
