// The index file of a building-works medium (INDEX_C.XML against IDXC_B01.DTD): which medium of how
// many, the fixed folder names of the ten building kinds, this software, the project, its orderer
// and contractor, the facilities with their buildings, and the reserve lines.
#pragma once

#include "xmlxc/export/IndexWriter.h"

namespace dt {

class ExportINDEX_B01 : public IndexWriter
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
    xml::Node *facility(xml::Document &doc, const dao::DatabasePtr &db, const QHash<QString, QVariant> *row) const;
};

} // namespace dt
