// The photo database walked folder by folder (a folder's photos before those of its sub-folders,
// siblings in display order), the note tables read once for all photos, and the media numbering.
// A file name read from a photo row becomes a path only as a plain name inside PHOTO\PIC or
// PHOTO\DRA.
#include "xmlxc/export/PhotoWriter.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlManagedValue.h"
#include "exchange/mdlXmlText.h"
#include "platform/codepage/CodePage932.h"

#include <QCoreApplication>

namespace dt {

namespace {

constexpr int kDeepestLevel = 10;

// The columns of a photo row that the photo elements of either family read. A row also holds the
// rich texts of its fields and the photo's print settings, which no delivery file carries.
constexpr char kPhotoColumns[] =
    "PicInfoID, FolderID, SerialNo, PicFileName, PicFileNameJP, PicFileMIME, PicFileNote, Folder1, Folder2, "
    "Folder3, Folder4, Folder5, PicFileTitle, Place, ShootDate, KeyFlags, ManagedVal, ManagedTableID, StateNote, "
    "ContractorNote";

// Lets the window go on answering while a large photo database is read.
void LetEventsRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

QString PhotoMimeType(const QString &storedType, const QString &fileName)
{
    if (!storedType.trimmed().isEmpty())
        return storedType;
    return fileName.right(4).compare(u".tif", Qt::CaseInsensitive) == 0 ? QStringLiteral("image/tiff")
                                                                       : QStringLiteral("image/jpeg");
}

bool PhotoWriter::CreateXMLDoc()
{
    entries_.clear();
    useSpace_.reset();
    printedBytes_.reset();
    changedSinceSave_ = false;
    needMediaCount_ = 0;
    const bool built = DocumentWriter::CreateXMLDoc();
    needSpace_ = 0; // counted in allocation units once the photos are placed
    if (built && AbortFlag()) {
        doc_.reset();
        entries_.clear();
        files_.Clear();
        exportXml_ = false;
        return false;
    }
    return built;
}

bool PhotoWriter::abortRequested() { return AbortFlag(); }

void PhotoWriter::loadNotes(const dao::DatabasePtr &db)
{
    drawings_.clear();
    folderNotes_.clear();
    shootNotes_.clear();
    manageNotes_.clear();
    photoNotes_.clear();
    // The drawings of every photo, and their note lines by photo and drawing position.
    QHash<QPair<qint64, qint64>, QStringList> drawingNotes;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT PicInfoID, draviewno, Note FROM tPicInfoDraNote ORDER BY PicInfoID, ViewNo, ID"));
        for (; !rs->Eof(); rs->MoveNext())
            drawingNotes[{DBLong(rs->Value(0)), DBLong(rs->Value(1))}] << DBText(rs->Value(2));
    } catch (const RuntimeError &) {
        // Drawing notes that cannot be read are left out; the drawings are written without them.
    }
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT PicInfoID, DraFileName, DraFileNameJP, DraFileTitle, DraFileMIME FROM tPicInfoDra "
                           "ORDER BY PicInfoID, ViewNo, ID"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const qint64 photo = DBLong(rs->Value(0));
            std::vector<Drawing> &list = drawings_[photo];
            Drawing d{DBText(rs->Value(1)), DBText(rs->Value(2)), DBText(rs->Value(3)), DBText(rs->Value(4)), {}};
            d.notes = drawingNotes.value({photo, qint64(list.size() + 1)});
            list.push_back(std::move(d));
        }
    } catch (const RuntimeError &) {
        // Drawings that cannot be read are left out; the photos are written without them.
    }
    const std::pair<const char *, QHash<qint64, QStringList> *> tables[] = {
        {"tPicInfoFolderNote", &folderNotes_},
        {"tPicInfoShootNote", readsEarlierNotes() ? &shootNotes_ : nullptr},
        {"tPicInfoManageNote", readsEarlierNotes() ? &manageNotes_ : nullptr},
        {"tPicInfoNote", readsEarlierNotes() ? &photoNotes_ : nullptr},
    };
    for (const auto &[table, lines] : tables) {
        if (!lines)
            continue;
        try {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT PicInfoID, Note FROM ") + QLatin1String(table) +
                                                     QStringLiteral(" ORDER BY PicInfoID, ViewNo, ID"));
            for (; !rs->Eof(); rs->MoveNext())
                (*lines)[DBLong(rs->Value(0))] << DBText(rs->Value(1));
        } catch (const RuntimeError &) {
            // Notes that cannot be read are left out; the photos are written without them.
        }
    }
}

void PhotoWriter::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    refusedNames_.clear();
    managedFromTable_ = Val(ReadAppSetting(QStringLiteral("Options"), QStringLiteral("KanriTableUseXML"), 1).toString()) != 0;
    appendFixedGroups(doc, root, db);

    // The folder tree, level by level: a folder joins the end of its parent's children; one whose
    // parent is not in the tree (or whose key is taken) is left out with everything below it.
    struct Folder
    {
        std::int32_t id = 0;
        std::vector<int> children;
    };
    std::vector<Folder> folders;
    std::vector<int> top;
    QHash<std::int32_t, int> byId;
    for (int level = 1; level <= kDeepestLevel; ++level) {
        LetEventsRun();
        if (abortRequested())
            return;
        try {
            dao::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral("SELECT FolderID, ParentID FROM tPicInfoFolder WHERE Level = ? ORDER BY ParentID, ViewNo"), {level});
            for (; !rs->Eof(); rs->MoveNext()) {
                const std::int32_t id = DBLong(rs->Value(0));
                const std::int32_t parent = DBLong(rs->Value(1));
                if (byId.contains(id) || (parent != 0 && !byId.contains(parent)))
                    continue;
                const int index = int(folders.size());
                folders.push_back({id, {}});
                byId.insert(id, index);
                if (parent == 0)
                    top.push_back(index);
                else
                    folders[size_t(byId.value(parent))].children.push_back(index);
            }
        } catch (const RuntimeError &) {
            // Folders that cannot be read are left out; the photos are written without them.
        }
    }
    if (folders.empty())
        return;

    loadNotes(db);
    // The delivered photos in one read, folder after folder (the table has no index on the folder,
    // and a query per folder would read it whole each time); each folder's run is found again by
    // where it starts.
    dao::RecordsetPtr rs;
    try {
        rs = db->OpenRecordset(QStringLiteral("SELECT ") + QLatin1String(kPhotoColumns) +
                               QStringLiteral(" FROM tPicInfo WHERE FlagsXMLExport <> 0 ORDER BY FolderID, ViewNo, PicInfoID"));
    } catch (const RuntimeError &) {
        return;
    }
    const ColumnPositions columns(*rs);
    QHash<std::int32_t, dao::Bookmark> firstOfFolder;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant folder = columns.value("FolderID");
        if (!folder.isNull() && !firstOfFolder.contains(DBLong(folder)))
            firstOfFolder.insert(DBLong(folder), rs->GetBookmark());
    }

    // Depth first: a folder, then its sub-folders in order.
    std::vector<int> pending(top.rbegin(), top.rend());
    int count = 0;
    while (!pending.empty()) {
        const Folder &folder = folders[size_t(pending.back())];
        pending.pop_back();
        LetEventsRun();
        if (const auto first = firstOfFolder.constFind(folder.id); first != firstOfFolder.constEnd()) {
            rs->SetBookmark(*first);
            appendPhotosOfFolder(doc, root, db, *rs, columns, folder.id, count);
        }
        if (abortRequested())
            return;
        pending.insert(pending.end(), folder.children.rbegin(), folder.children.rend());
    }
}

void PhotoWriter::appendPhotosOfFolder(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                                       dao::Recordset &rs, const ColumnPositions &columns, std::int32_t folderId,
                                       int &count)
{
    for (; !rs.Eof() && DBLong(columns.value("FolderID")) == folderId; rs.MoveNext()) {
        ++count;
        if (count % 10 == 0 && abortRequested())
            return;
        Photo photo;
        photo.row = &columns;
        const qint64 id = DBLong(photo.value("PicInfoID"));
        photo.drawings = drawings_.value(id);
        photo.folderNotes = folderNotes_.value(id);
        photo.shootNotes = shootNotes_.value(id);
        photo.manageNotes = manageNotes_.value(id);
        photo.photoNotes = photoNotes_.value(id);
        Placement placement;
        xml::Node *element = nullptr;
        try {
            element = photoElement(doc, db, photo, placement);
        } catch (const RuntimeError &) {
            continue; // the photo's own data cannot be read: it is left out whole
        }
        if (!element)
            continue;
        root->appendChild(element);
        exportXml_ = true;
        // The files are known now, before any medium is assigned.
        Entry entry{element, placement, DBText(photo.value("SerialNo")), {}};
        if (auto f = photoFile(QStringLiteral("PIC"), placement.picture))
            entry.files.push_back(*f);
        for (const QString &drawing : placement.drawings) {
            if (auto f = photoFile(QStringLiteral("DRA"), drawing))
                entry.files.push_back(*f);
        }
        for (const auto &[path, length] : entry.files)
            listFile(path, projectFolder() + path, length, 0, category::Photo, FirstMediaNo(), false);
        entries_.push_back(std::move(entry));
    }
}

std::optional<PhotoWriter::ListedFile> PhotoWriter::photoFile(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (!IsNameInsideFolder(name)) {
        if (!refusedNames_.contains(folder + name)) {
            refusedNames_.insert(folder + name);
            ErrorLogs().AddMessage(RefusedNameSentence(folder == u"PIC" ? QStringLiteral("写真ファイル名 ") : QStringLiteral("参考図ファイル名 "),
                                                       name, QStringLiteral("提出データに含まれませんでした。")));
        }
        return std::nullopt;
    }
    const QString path = QStringLiteral("\\PHOTO\\") + folder + u'\\' + name;
    const QFileInfo info = NativeFileInfo(projectFolder() + path);
    if (!info.isFile())
        return std::nullopt;
    return std::make_pair(path, std::int64_t(info.size()));
}

xml::Node *PhotoWriter::fileNameElement(xml::Document &doc, const QString &elementName, const QString &folder,
                                        const QString &convertedName) const
{
    // The source path is made only where the check export writes it: a delivery has no use for it.
    if (!DataCheck())
        return CreateTextElement(&doc, elementName, MakeXmlSafe(convertedName));
    return CreateTextElement(&doc, elementName, MakeXmlSafe(convertedName),
                             SourcePathComment(projectFolder() + QStringLiteral("\\PHOTO\\") + folder + u'\\' + convertedName),
                             true);
}

xml::Node *PhotoWriter::workKindGroup(xml::Document &doc, const Photo &photo) const
{
    xml::Node *group = doc.createElement(QStringLiteral("撮影工種区分"));
    const std::pair<const char *, const char16_t *> folders[] = {
        {"Folder1", u"写真-大分類"}, {"Folder2", u"写真区分"}, {"Folder3", u"工種"}, {"Folder4", u"種別"}, {"Folder5", u"細別"}};
    for (const auto &[column, name] : folders) {
        const QString text = ConvertedValue(photo.value(column));
        if (!text.isEmpty() || column == folders[0].first)
            group->appendChild(CreateTextElement(&doc, ElementName(name), text));
    }
    group->appendChild(CreateTextElement(&doc, QStringLiteral("写真タイトル"), ConvertedValue(photo.value("PicFileTitle"))));
    for (const QString &note : photo.folderNotes) {
        const QString text = ConvertedValue(note);
        if (!text.isEmpty())
            group->appendChild(CreateTextElement(&doc, QStringLiteral("工種区分予備"), text));
    }
    return group;
}

QString PhotoWriter::managedValue(const dao::DatabasePtr &db, const Photo &photo) const
{
    QString text = DBText(photo.value("ManagedVal"));
    const std::int32_t table = DBLong(photo.value("ManagedTableID"));
    if (table != 0 && IsBlankText(text) && managedFromTable_)
        text = BuildManagedValueText(db, table);
    return ConvertedValue(text);
}

void PhotoWriter::saved(std::optional<std::int64_t> bytes)
{
    // A failed save leaves no file, though the document still prints to the bytes counted.
    if (bytes)
        printedBytes_ = bytes;
    changedSinceSave_ = !bytes;
}

ui::Feedback &PhotoWriter::told()
{
    static ui::LogFeedback log;
    return feedback_ ? *feedback_ : log;
}

std::int64_t PhotoWriter::documentBytes() const
{
    if (!doc_)
        return 0;
    if (printedBytes_)
        return *printedBytes_;
    DomPrinter printer;
    printer.WriteLine(QString::fromUtf16(kXmlDeclaration));
    for (const QString &line : headerLines())
        printer.WriteLine(line);
    printer.WriteDomNode(doc_.get());
    return printer.Bytes().size();
}

void PhotoWriter::setMediaNo(xml::Node *element, std::int32_t medium)
{
    const QString text = QString::number(medium);
    const QString before = element->text();
    if (text == before)
        return;
    element->setText(text);
    changedSinceSave_ = true;
    if (printedBytes_)
        *printedBytes_ += codepage::ByteLength(text) - codepage::ByteLength(before);
}

bool PhotoWriter::UpdateXMLMediaNo()
{
    std::int64_t room = firstMediaSize_;
    std::int64_t capacity = mediaSize_;
    std::int64_t unit = SectorSize();
    if (!SaveFolder().isEmpty() && GetDriveTypeCode(SaveFolder()) == drive::Removable) {
        room = GetDiskFreeBytes(SaveFolder());
        capacity = GetDiskTotalBytes(SaveFolder()).value_or(0);
        unit = GetBytesPerSector(GetRootPath(SaveFolder()));
    }
    const std::int64_t documentSize = doc_ ? RoundUpToUnit(documentBytes(), unit) : 0;
    room -= documentSize;
    std::int64_t need = documentSize;
    std::int32_t medium = FirstMediaNo();

    // Listed afresh: a second numbering lists every file once, with its new medium.
    files_.Clear();
    const xml::Node *root = doc_ ? doc_->documentElement() : nullptr;
    std::size_t next = 0;
    if (root) {
        for (const xml::Node *child : root->childNodes()) {
            // The groups before the photos take part with no size of their own.
            const Entry *entry = next < entries_.size() && entries_[next].element == child ? &entries_[next++] : nullptr;
            std::int64_t size = 0;
            if (entry) {
                for (const auto &f : entry->files)
                    size += RoundUpToUnit(f.second, unit);
            }
            need += size;
            if (room - size < 0) {
                ++medium;
                room = capacity;
            }
            if (room - size < 0) {
                const QString name = entry ? entry->placement.picture : QString();
                ErrorLogs().AddMessage(QStringLiteral("写真 '") + name + QStringLiteral("' (シリアル番号 ") +
                                       (entry ? entry->serialNo : QString()) +
                                       QStringLiteral(") は参考図と合わせると 1 枚のメディアに収まらないため、提出データを作成できませんでした。"
                                                      "分割するメディアの容量を確認して下さい。"));
                if (!DataCheck())
                    told().message(mediaFailureText(), messageTitle_, ui::Icon::Critical);
                if (abortsOnMediaFailure())
                    Abort();
                return false;
            }
            room -= size;
            if (entry) {
                for (const auto &[path, length] : entry->files)
                    listFile(path, projectFolder() + path, length, 0, category::Photo, medium, false);
                setMediaNo(entry->placement.mediaNo, medium);
            }
        }
    }
    useSpace_ = capacity - room;
    needSpace_ = need;
    needMediaCount_ = medium;
    return true;
}

} // namespace dt
