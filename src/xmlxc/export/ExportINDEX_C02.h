// The index file of a medium in the 02 guideline family (codes 1 and 2): fixed folder names, the
// software information, and the construction information with its flat runs of work types and
// addresses. Only index.dt is read.
#pragma once

#include "xmlxc/export/IndexWriter.h"

namespace dt {

class ExportINDEX_C02 : public IndexWriter
{
protected:
    QString dtdVersion() const override;
    bool readsPhotoDatabase() const override { return false; }
    QStringList headerLines() const override;
    void buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                     const dao::DatabasePtr &photoDb) override;

private:
    xml::Node *basicInfo(xml::Document &doc) const;
    xml::Node *construction(xml::Document &doc, const dao::DatabasePtr &db) const;
};

} // namespace dt
