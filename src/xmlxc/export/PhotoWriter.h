// What the writers of PHOTO.XML of both families share: the photo database read along its folder
// tree, one element per delivered photo, the photo and reference-drawing files listed with their
// sizes as soon as the document is built, and the placing of each photo with its drawings on a
// medium, whose number the document then carries.
#pragma once

#include "platform/ui/Feedback.h"
#include "xmlxc/export/DocumentWriter.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace dt {

class PhotoWriter : public DocumentWriter
{
public:
    // Title of the message shown when a photo does not fit on a medium, and where it is told (the
    // program's log while none is given).
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    void setFeedback(ui::Feedback &feedback) { feedback_ = &feedback; }
    // Bytes still free on the first medium, and the capacity of every further one (a negative
    // value is kept as 0). Without a division both stay at 10^12: every photo fits the first.
    std::int64_t FirstMediaSize() const { return firstMediaSize_; }
    void setFirstMediaSize(std::int64_t bytes) { firstMediaSize_ = std::max<std::int64_t>(bytes, 0); }
    std::int64_t MediaSize() const { return mediaSize_; }
    void setMediaSize(std::int64_t bytes) { mediaSize_ = std::max<std::int64_t>(bytes, 0); }
    // Bytes in use on the last medium; nothing until the photos were placed.
    std::optional<std::int64_t> UseSpace() const { return useSpace_; }

    // Builds the document along the folder tree and lists the photo and drawing files on the first
    // medium with their real sizes, so that a file too large for a medium is known before media are
    // assigned. False when the photo database cannot be read or the build was aborted.
    bool CreateXMLDoc() override;
    // Places each photo with its drawings on a medium (never split), writes the medium's number into
    // the photo's element and lists the files anew with their media; NeedSpace counts the document
    // and the files in allocation units. A photo larger than an empty medium is an error (recorded,
    // and shown out of check mode): false, with the photos placed so far listed.
    bool UpdateXMLMediaNo();
    // Whether the file last saved holds the document as it stands: no numbering has changed a
    // medium number since, so the file need not be written again.
    bool SavedAsItStands() const { return printedBytes_.has_value() && !changedSinceSave_; }

protected:
    // A reference drawing of a photo, as stored.
    struct Drawing
    {
        QString fileName, fileNameJP, title, mime;
        QStringList notes; // its note lines in order
    };
    // A photo: its row of tPicInfo, its drawings and its note lines, as stored.
    struct Photo
    {
        const ColumnPositions *row = nullptr;
        std::vector<Drawing> drawings;
        QStringList folderNotes, shootNotes, manageNotes, photoNotes;
        QVariant value(const char *column) const { return row->value(column); }
    };
    // What the element of one photo tells the media numbering: the element that carries the medium
    // number, and the names of the photo's files as stored (a name the string engine would write
    // with a reference, "A&B.JPG", still finds its file).
    struct Placement
    {
        xml::Node *mediaNo = nullptr;
        QString picture;
        QStringList drawings;
    };

    QString rootName() const override { return QStringLiteral("photodata"); }
    QString kindTitle() const override { return QStringLiteral("写真"); }
    QString deliveryFileName() const override { return QStringLiteral("PHOTO.XML"); }
    bool writesProject() const override { return false; }
    QString databaseTitle() const override { return QStringLiteral("写真のデータベース"); }
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;
    void saved(std::optional<std::int64_t> bytes) override;

    // The groups before the photos.
    virtual void appendFixedGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) = 0;
    // The element of one photo, with what its placement needs.
    virtual xml::Node *photoElement(xml::Document &doc, const dao::DatabasePtr &db, const Photo &photo,
                                    Placement &placement) = 0;
    // The text of the message shown when a photo does not fit on a medium, and whether the failure
    // also sets AbortFlag.
    virtual QString mediaFailureText() const = 0;
    virtual bool abortsOnMediaFailure() const = 0;
    // Which note tables the family writes.
    virtual bool readsEarlierNotes() const = 0;

    // The element of a photo or drawing file name ("PIC" or "DRA"), with its source as a comment in
    // check mode.
    xml::Node *fileNameElement(xml::Document &doc, const QString &elementName, const QString &folder,
                               const QString &convertedName) const;
    // "撮影工種区分", the same in both families.
    xml::Node *workKindGroup(xml::Document &doc, const Photo &photo) const;
    // The managed-value text of the photo: ManagedVal, or the text of its table when ManagedVal is
    // blank and the setting asks for it; converted.
    QString managedValue(const dao::DatabasePtr &db, const Photo &photo) const;

private:
    // A delivered file of a photo: its path below the medium root and its length.
    using ListedFile = std::pair<QString, std::int64_t>;
    struct Entry
    {
        const xml::Node *element = nullptr;
        Placement placement;
        QString serialNo;
        std::vector<ListedFile> files; // the picture and its drawings that exist, looked up once
    };
    void loadNotes(const dao::DatabasePtr &db);
    // The photos of one folder, from the row the recordset stands on to the last row of the folder.
    void appendPhotosOfFolder(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db, dao::Recordset &rs,
                              const ColumnPositions &columns, std::int32_t folderId, int &count);
    bool abortRequested();
    // The size of a listed file: its path below the medium root and its length; nothing for a name
    // that is empty, leaves its folder or names no file.
    std::optional<ListedFile> photoFile(const QString &folder, const QString &name);
    std::int64_t documentBytes() const;
    // The feedback given, or the program's log.
    ui::Feedback &told();
    // Writes a photo's medium number into its element.
    void setMediaNo(xml::Node *element, std::int32_t medium);

    QString messageTitle_;
    ui::Feedback *feedback_ = nullptr;
    std::int64_t firstMediaSize_ = 1000000000000;
    std::int64_t mediaSize_ = 1000000000000;
    std::optional<std::int64_t> useSpace_;
    // The bytes the document prints to, known from its last save and kept right as the numbering
    // changes medium numbers, so that sizing it never prints it again.
    std::optional<std::int64_t> printedBytes_;
    bool changedSinceSave_ = false;
    bool managedFromTable_ = true;

    std::vector<Entry> entries_;
    QHash<qint64, std::vector<Drawing>> drawings_;
    QHash<qint64, QStringList> folderNotes_, shootNotes_, manageNotes_, photoNotes_;
    QSet<QString> refusedNames_;
};

// The MIME type a photo or drawing is delivered with: its stored type, or for an empty one (or
// blanks) "image/tiff" when the file name ends in ".tif" (any case) and "image/jpeg" otherwise.
QString PhotoMimeType(const QString &storedType, const QString &fileName);

} // namespace dt
