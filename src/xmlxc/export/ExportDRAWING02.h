// DRAWINGS.XML and DRAWINGF.XML of the 02 family (drawing standard codes 1 to 3): the software
// information, then one element per drawing with its location, reference point and notes, all
// kept in the drawing row itself.
#pragma once

#include "xmlxc/export/DrawingWriter.h"

namespace dt {

class ExportDRAWING02 : public DrawingWriter
{
protected:
    QString folderTitle() const override;
    bool usesSubFolders() const override { return false; }
    bool listsFileOf(const Drawing &drawing) const override;
    QString dtdVersion() const override { return QStringLiteral("02"); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
    xml::Node *drawingElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing) override;
};

} // namespace dt
