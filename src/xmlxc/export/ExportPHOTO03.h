// PHOTO.XML of the photo standard codes 5 and later (the land ministry's standards of 2004 and 2006,
// the agriculture ministry's of 2005): the basic information with the governing guideline, then
// per photo its file, classification, reference drawings, shooting, key photo flag, managed values
// and note. Code 9 may be written as the PHOTO04 type.
#pragma once

#include "xmlxc/export/IStyleSheet.h"
#include "xmlxc/export/PhotoWriter.h"

namespace dt {

class ExportPHOTO03 : public PhotoWriter, public IStyleSheet
{
public:
    bool ExportStyleSheet() const override { return styleSheet_; }
    void setExportStyleSheet(bool on) override { styleSheet_ = on; }
    // For code 9: non-zero writes the PHOTO04 document type and version "04".
    std::int32_t ExportPhoto04DTD() const { return photo04_; }
    void setExportPhoto04DTD(std::int32_t flag) { photo04_ = flag; }

protected:
    QString dtdVersion() const override;
    QStringList headerLines() const override;
    void appendFixedGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
    xml::Node *photoElement(xml::Document &doc, const dao::DatabasePtr &db, const Photo &photo, Placement &placement) override;
    QString mediaFailureText() const override { return QStringLiteral("ディスク容量が少ないため作成できません。"); }
    bool abortsOnMediaFailure() const override { return true; }
    bool readsEarlierNotes() const override { return false; }

private:
    bool writesPhoto04() const { return StandardType() == 9 && photo04_ != 0; }

    bool styleSheet_ = false;
    std::int32_t photo04_ = 0;
};

} // namespace dt
