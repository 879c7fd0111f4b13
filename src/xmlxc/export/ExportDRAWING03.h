// DRAWINGS.XML and DRAWINGF.XML of the 03 family: the common information (guideline, target and
// added work kinds, sub-folders of the folder), one element per drawing with its reference points,
// layers and notes, and the library's revision. The drawing standard codes 5 and 7 write the civil
// element set, 6 and 8 the telecommunication set; any other code writes no drawing.
#pragma once

#include "xmlxc/export/DrawingWriter.h"
#include "xmlxc/export/IStyleSheet.h"

namespace dt {

class ExportDRAWING03 : public DrawingWriter, public IStyleSheet
{
public:
    bool ExportStyleSheet() const override { return styleSheet_; }
    void setExportStyleSheet(bool on) override { styleSheet_ = on; }

protected:
    QString folderTitle() const override;
    bool usesSubFolders() const override { return true; }
    bool listsFileOf(const Drawing &) const override { return true; }
    QString dtdVersion() const override { return QStringLiteral("03"); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
    xml::Node *drawingElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing) override;

private:
    xml::Node *commonInformation(xml::Document &doc, const dao::DatabasePtr &db);
    xml::Node *referencePoints(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing) const;

    bool styleSheet_ = false;
};

} // namespace dt
