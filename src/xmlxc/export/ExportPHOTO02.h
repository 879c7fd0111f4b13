// PHOTO.XML of the photo standard codes 1 to 4 (the land ministry's standards of 1999 and 2002, the
// highway corporation's guidelines for works and for facilities): the basic information with the
// standard's name and the media information, the software information, the construction
// information unless the delivery is for a portal, then per photo its file with MIME type, its
// classification, reference drawings, shooting, managed values and notes.
#pragma once

#include "xmlxc/export/PhotoWriter.h"

namespace dt {

class ExportPHOTO02 : public PhotoWriter
{
public:
    // The media information of the export, written as "媒体情報予備".
    QString MediaInfo() const { return mediaInfo_; }
    void setMediaInfo(const QString &text) { mediaInfo_ = text; }
    // False: the file carries the construction information ("工事情報").
    bool Portal() const { return portal_; }
    void setPortal(bool on) { portal_ = on; }

protected:
    QString dtdVersion() const override;
    QStringList headerLines() const override;
    void appendFixedGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
    xml::Node *photoElement(xml::Document &doc, const dao::DatabasePtr &db, const Photo &photo, Placement &placement) override;
    QString mediaFailureText() const override { return QStringLiteral("空きディスク容量が足りません。"); }
    bool abortsOnMediaFailure() const override { return false; }
    bool readsEarlierNotes() const override { return true; }

private:
    xml::Node *constructionGroup(xml::Document &doc, const dao::DatabasePtr &db) const;

    QString mediaInfo_;
    bool portal_ = false;
};

} // namespace dt
