// Reading a building photo folder. The layout (file names, labels, depth, companions of a photo) is
// the one table the building export shares; this file only walks it. A walk lists each folder once
// and finds every name in that listing, so that a folder of thousands of photos costs no more per
// photo than a small one; only after a question the user answered, while which files may have been
// put back, is a folder read again. Rows are written through the caller's workspace, so the driver's
// transaction takes them back when the reading fails.
#include "xmlxc/photo/ImportPHOTOB1.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlBuildPhotoDelivery.h"
#include "exchange/mdlBuildPhotoFolder.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLDateFormat.h"
#include "platform/fs/FolderEntries.h"
#include "platform/fs/FolderListing.h"
#include "xmlxc/import/ImportReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace dt {

namespace {

// The zeros go in front and the last seven characters are kept: 42 makes "000000042" and comes out
// as "0000042". A number of eight digits or more keeps its last seven; claimName() then sees to it
// that no name is given twice.
QString SevenDigits(std::int32_t number) { return (QStringLiteral("0000000") + QString::number(number)).right(7); }

// Table and field names go into the SQL text itself and so come from literals; the values, which
// hold text from the delivery, are bound to the question marks. Fields and values must agree in
// number and order, as the pairing is by position alone.
void InsertRow(const dao::DatabasePtr &db, const QString &table, const QStringList &fields, const QVariantList &values)
{
    const QString marks = QStringList(fields.size(), QStringLiteral("?")).join(u',');
    db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks), values);
}

// yyyymmdd as it stands, a calendar date in another form as yyyymmdd, else empty (not stored).
QString CompactDate(const QString &value)
{
    if (IsCompactDate(value))
        return value;
    // A value ParseDateText() reads as 1 April 2024 comes out as "20240401". What it cannot read
    // gives the empty string, which the callers take as "leave the field alone".
    const auto date = ParseDateText(value);
    return date ? date->toString(QStringLiteral("yyyyMMdd")) : QString();
}

// "A" and then "B" give "A", a line break and "B". An empty field takes the value alone, so the
// first line is not preceded by a break.
QString Joined(const QString &field, const QString &value) { return field.isEmpty() ? value : field + QStringLiteral("\r\n") + value; }

// What the walk takes for a photo: a name ending in ".JPG" in any case.
bool IsJpegName(const QString &name) { return name.right(4).toUpper() == QStringLiteral(".JPG"); }

// A listing of a folder's files holds every entry but its folders, one of its folders every entry but
// its files: a pipe or a broken link is in both, and is taken or refused where it stands.
bool ListedAsFile(const fs::FolderEntry &entry) { return entry.kind != fs::FolderEntry::Kind::Folder; }
bool ListedAsFolder(const fs::FolderEntry &entry) { return entry.kind != fs::FolderEntry::Kind::File; }

} // namespace

void ImportPHOTOB1::setImportFolder(const QString &folder)
{
    // The root is kept without trailing slashes and in clean form because other methods compute
    // with its text: SplitRelativeFolders() cuts off as many characters as it has, and
    // ImportPhotoList() compares parent paths with it. A lone "/" stays, and an empty folder stays
    // empty, which openRoot() refuses.
    QString f = NativePath(folder);
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    importFolder_ = f.isEmpty() ? f : QDir::cleanPath(f);
}

void ImportPHOTOB1::refuse(const QString &text)
{
    // Refusing does not stop the walk. It goes on to the next photo or line, so that one reading
    // reports several findings, and the flag makes ImportStructrue() return false at the end.
    failed_ = true;
    log_.AddMessage(text);
}

bool ImportPHOTOB1::inside(const QString &path) const
{
    // The canonical path has every symbolic link resolved and is empty for a path that does not
    // exist, which therefore counts as outside. The slash added to the root keeps a neighbour out:
    // with the root "/m/B1", "/m/B10/x" starts with the same letters but is not below it.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && (canonical == rootCanonical_ || canonical.startsWith(rootCanonical_ + u'/'));
}

bool ImportPHOTOB1::insideDelivery(const QString &path)
{
    // Unlike inside(), a negative answer here is logged and fails the reading, so this is asked
    // where the entry would be used and not for a mere look.
    if (inside(path))
        return true;
    refuse(QStringLiteral("'%1' は読み込み元フォルダの外を指しているため読み込みません。提出データを確認してください。")
               .arg(ShownName(DisplayPath(path))));
    return false;
}

bool ImportPHOTOB1::insideDelivery(const QString &folder, const fs::FolderEntry &listed)
{
    // An entry that is no link lies where its folder lies, and that folder was checked when it was
    // listed. Only links need their path resolved, which spares a call to the system for each
    // ordinary photo.
    return !listed.link || insideDelivery(fs::EntryPath(folder, listed.name));
}

bool ImportPHOTOB1::ImportStructrue()
{
    const fs::ListingWalk listings;
    failed_ = false;
    // A workspace already set is used as it is, so that the rows belong to the transaction its
    // owner has open on it.
    if (!workspace_)
        workspace_ = CreateExchangeWorkspace();
    QString failure;
    db_ = workspace_ ? OpenExchangeDatabase(workspace_, NativePath(databaseFile_), false, &failure) : nullptr;
    if (!db_) {
        const QString text = QStringLiteral("データベースが開けません。読み込みを中止します。");
        feedback_.message(text, messageTitle_, ui::Icon::Warning);
        refuse(text);
        return false;
    }
    if (!openRoot()) {
        db_.reset();
        return false;
    }
    try {
        // StorePhotoRecord() raises the counter before using it, hence the one taken off. With
        // D0000012.JPG the highest on the disk, the first free number is 13, the counter starts at
        // 12 and the next drawing becomes D0000013.
        drawingCounter_ = firstFreeDrawingNumber() - 1;
        walk();
    } catch (const RuntimeError &error) {
        // A database error thrown anywhere in the walk ends the whole walk here, while a refused
        // file ends only its own photo. Rows written before it are left to the caller's rollback.
        refuse(QStringLiteral("写真データをプロジェクトに書き込めません（%1）。").arg(error.Description));
    }
    db_.reset();
    if (!failed_ && !abortFlag_) {
        // The photos were copied into the system's cache; on a first reading most of them still wait
        // for the disk, and the flush may take seconds with the bar standing still: the window says
        // what it waits for, repainted before the wait begins.
        if (importOwner_) {
            importOwner_->UpdateStatus(QString(), QStringLiteral("ディスクへの書き込みを完了しています..."));
            QCoreApplication::processEvents();
        }
        // A flush that fails goes through refuse() as well, so the return value below turns false
        // and the caller does not commit rows whose files may not be on the disk. A failed or
        // aborted reading skips the wait.
        if (!copies_.Flush())
            refuse(QStringLiteral("読み込んだファイルをディスクに書き込めませんでした。保存先のディスクを確認してください。"));
    }
    return !failed_ && !abortFlag_;
}

QStringList ImportPHOTOB1::FilesToCopy()
{
    const fs::ListingWalk listings;
    QStringList files;
    if (!openRoot())
        return files;
    // While this pointer is set, the same walk collects paths instead of importing: no project
    // data is read, no folder or photo row is written and nothing is copied. Sharing the walk
    // keeps the list in step with what a reading would take. It points at a local list and must be
    // cleared before the list is returned.
    listing_ = &files;
    walk();
    listing_ = nullptr;
    return files;
}

bool ImportPHOTOB1::openRoot()
{
    // inside() compares with this path, so openRoot() has to succeed before anything is listed or
    // checked.
    rootCanonical_ = QFileInfo(importFolder_).canonicalFilePath();
    if (!rootCanonical_.isEmpty() && QFileInfo(importFolder_).isDir())
        return true;
    refuse(QStringLiteral("読み込み元フォルダ '%1' が見つかりません。").arg(DisplayPath(importFolder_)));
    return false;
}

void ImportPHOTOB1::walk()
{
    // Cleared at the start as well as at the end: a database error leaves the walk before its last
    // line, and a new walk must not work with the listings of an earlier one.
    listings_.clear();
    const auto root = listing(importFolder_);
    const std::vector<fs::FolderEntry> &rootEntries = root->entries;
    const QString photoList = FindBuildPhotoFile(importFolder_, rootEntries, GetBuildPhotoListFileNames());
    if (!listing_) {
        const QString projectFile = FindBuildPhotoFile(importFolder_, rootEntries, GetBuildPhotoIndexFileNames());
        // The folder's own name stands in as the name of the works first. The index file is read
        // after it and overwrites it when it carries that label, so the order of these steps
        // matters.
        SetManageInfoValue(QStringLiteral("工事名称"), QFileInfo(importFolder_).fileName());
        if (!projectFile.isEmpty() && insideDelivery(projectFile))
            readText(projectFile, TextKind::Index, nullptr);
    }
    QStringList subfolders;
    // A link that leads out of the delivery is refused here for the first level. Links further
    // down are refused when ImportPhotoFolders() reaches them.
    for (const fs::FolderEntry &entry : rootEntries)
        if (ListedAsFolder(entry) && insideDelivery(importFolder_, entry))
            subfolders << fs::EntryPath(importFolder_, entry.name);
    // Photos lying directly in the root are not gathered: the folder walk starts with the
    // subfolders, and without a subfolder neither the list nor the folders are read.
    if (!subfolders.isEmpty()) {
        // A photo list, where there is one, decides alone what is read. If it lies outside the
        // delivery it is refused and the folders are not walked in its place.
        if (!photoList.isEmpty()) {
            if (insideDelivery(photoList))
                ImportPhotoList(photoList);
        } else {
            QStringList folders;
            for (const QString &folder : subfolders)
                gatherFolders(folder, 1, folders);
            ImportPhotoFolders(folders);
        }
    }
    listings_.clear();
}

// A listing is out of date once the count of forgotten listings differs from the one noted when it
// was read. One that was not read, its folder being outside or missing, does not go stale and
// keeps its empty answer for the rest of the walk.
bool ImportPHOTOB1::stale(const Listing &listed) { return listed.read && listed.forgets != fs::ListingsForgotten(); }

std::shared_ptr<const ImportPHOTOB1::Listing> ImportPHOTOB1::listing(const QString &folder)
{
    // The listing is handed out as a shared pointer because a caller may still be going through
    // the old one when a look-up further down replaces it in the map. The old entries live on
    // until that caller lets go of them.
    if (const auto found = listings_.find(folder); found != listings_.end() && !stale(*found->second))
        return found->second;
    auto read = std::make_shared<Listing>();
    Listing &listed = *read;
    // Noted before the folder is read: if listings are forgotten during the reading, this one
    // counts as stale and is read again, where noting it afterwards would hide the change.
    listed.forgets = fs::ListingsForgotten();
    // A folder outside the delivery is not opened at all. Its listing stays empty with `read`
    // false, by which ImportPhotoFolders() tells it from an empty folder.
    if (inside(folder)) {
        listed.read = true;
        listed.entries = fs::FolderEntries(folder).value_or(std::vector<fs::FolderEntry>());
        listed.folded.reserve(qsizetype(listed.entries.size()));
        for (qsizetype i = 0; i < qsizetype(listed.entries.size()); ++i) {
            // Of names alike but for case, the first in name order, as a look-up in any case finds it.
            QString folded = listed.entries[i].name.toCaseFolded();
            if (listed.folded.contains(folded))
                listed.caseTwins = true;
            else
                listed.folded.emplace(std::move(folded), i);
        }
        // Where names differ only in case (a rare folder), a name as written goes before its twins.
        if (listed.caseTwins)
            for (qsizetype i = 0; i < qsizetype(listed.entries.size()); ++i)
                listed.exact.insert(listed.entries[i].name, i);
    }
    listings_[folder] = read;
    return read;
}

std::optional<fs::FolderEntry> ImportPHOTOB1::entryIn(const QString &folder, const QString &name)
{
    const auto listed = listing(folder);
    // With "A.JPG" and "a.jpg" both in the folder, "a.jpg" finds the second by its exact spelling,
    // while "A.jpg" matches neither and falls back to the first. Without such twins the exact
    // table is empty and is not asked.
    qsizetype i = listed->caseTwins ? listed->exact.value(name, -1) : -1;
    if (i < 0)
        i = listed->folded.value(name.toCaseFolded(), -1);
    return i < 0 ? std::nullopt : std::optional(listed->entries[size_t(i)]);
}

QFileInfo ImportPHOTOB1::entryBelowRoot(const QString &relative)
{
    // Each level is looked up in the listing of the one above, so the path comes out as the medium
    // spells it, whatever case the list uses. At the first level not found, the rest is appended
    // as written: "photos\x.JPG" with a folder PHOTOS but no such photo gives PHOTOS/x.JPG, whose
    // parent ImportPhotoList() can still register.
    const QStringList levels = QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    QString path = importFolder_;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const std::optional<fs::FolderEntry> entry = entryIn(path, levels[i]);
        if (!entry)
            return QFileInfo(path + u'/' + levels.mid(i).join(u'/'));
        path = fs::EntryPath(path, entry->name);
    }
    return QFileInfo(path);
}

void ImportPHOTOB1::gatherFolders(const QString &folder, int depth, QStringList &folders)
{
    // The caller starts at depth 1, so at most kBuildPhotoMaxLevels levels below the root are
    // gathered. The limit also ends the descent where a link leads back to a folder above it.
    if (depth > kBuildPhotoMaxLevels)
        return;
    // A folder goes in before its subfolders, so parents are imported first.
    folders << folder;
    const auto listed = listing(folder);
    for (const fs::FolderEntry &entry : listed->entries)
        if (ListedAsFolder(entry))
            gatherFolders(fs::EntryPath(folder, entry.name), depth + 1, folders);
}

bool ImportPHOTOB1::stopped(int done, int total)
{
    // The count before a reading runs inside the wizard's click: no event of the window may reach
    // the wizard while it counts.
    if (listing_)
        return false;
    // With a range of 10 to 90 and 5 of 20 done, the bar stands at 10 + 80 * 5 / 20 = 30. The
    // smaller of done and total is taken so that it cannot run past its range.
    if (importOwner_ && total > 0)
        importOwner_->UpdateProgress(progressMin_ + (progressMax_ - progressMin_) * float(std::min(done, total)) / float(total));
    // The waiting events are handled first, so that a click on cancel can arrive before the
    // question is put. When the user already aborted in CopyAsJpeg(), the flag is set and nothing
    // is asked again.
    pumpEvents_();
    if (!abortFlag_ && importOwner_ && importOwner_->QuestionCancel())
        abortFlag_ = true;
    return abortFlag_;
}

bool ImportPHOTOB1::readText(const QString &path, TextKind kind, PicInfo3 *photo)
{
    // For a photo's text `photo` must point to the record to fill; for the index text it is not
    // used and may be null. A text that cannot be read fails the reading.
    QString text, failure;
    if (!ReadBuildPhotoText(path, &text, &failure)) {
        refuse(failure);
        return false;
    }
    static const QStringList indexLabels = GetBuildPhotoIndexLabels();
    static const QStringList photoLabels = GetBuildPhotoInfoLabels() + GetBuildPhotoExtraInfoLabels();
    for (const auto &[label, value] : ParseBuildPhotoText(text, kind == TextKind::Index ? indexLabels : photoLabels)) {
        if (kind == TextKind::Index)
            SetManageInfoValue(label, value);
        else
            SetPhotoValue(*photo, label, value);
    }
    return true;
}

void ImportPHOTOB1::SetManageInfoValue(const QString &label, const QString &value)
{
    static const struct
    {
        const char16_t *label;
        const char *field;
        bool date;
    } kFields[] = {
        {u"工事番号", "KojiNo", false},      {u"工事名称", "KojiName", false},    {u"工期開始日", "KojiBegin", true},
        {u"工期終了日", "KojiEnd", true},    {u"発注者コード", "OrderCode", false}, {u"発注者名", "GyomuOrderName", false},
        {u"請負者コード", "CompCode", false}, {u"請負者名", "CompName", false},
    };
    for (const auto &f : kFields) {
        if (label != QString::fromUtf16(f.label))
            continue;
        // Text is cut to 255 characters. A date that cannot be read is dropped below before the
        // row is touched, so a value stored earlier stays.
        const QString stored = f.date ? CompactDate(value) : value.left(255);
        if (f.date && stored.isEmpty())
            return;
        // The first value stored makes the single header row and later ones edit it, so labels may
        // come in any order. A label that is not in the table above changes nothing.
        if (CountRecords(db_, QStringLiteral("tManageInfo"), QString(), QString()) == 0)
            InsertRow(db_, QStringLiteral("tManageInfo"), {QStringLiteral("ID")}, {1});
        auto rs = db_->OpenRecordset(QStringLiteral("SELECT * FROM tManageInfo"));
        rs->Edit();
        rs->SetValue(QLatin1String(f.field), stored);
        rs->Update();
        return;
    }
}

void ImportPHOTOB1::SetPhotoValue(PicInfo3 &photo, const QString &label, const QString &value)
{
    if (label == QStringLiteral("写真タイトル"))
        photo.PicFileTitle = Joined(photo.PicFileTitle, value);
    else if (label == QStringLiteral("撮影箇所"))
        photo.Place = Joined(photo.Place, value);
    else if (label == QStringLiteral("撮影年月日") || label == QStringLiteral("年月日")) {
        // The first readable date wins. An unreadable one leaves the field empty, so a later date
        // line, under either label, can still fill it; the text fields gather their repeated lines
        // instead.
        if (photo.ShootDate.isEmpty())
            photo.ShootDate = CompactDate(value);
    } else if (label == QStringLiteral("施工管理値"))
        photo.KanriText = Joined(photo.KanriText, value);
    else if (label == QStringLiteral("請負者説明文") || label == QStringLiteral("説明文"))
        photo.ContractorNote = Joined(photo.ContractorNote, value);
}

void ImportPHOTOB1::ImportPhotoList(const QString &list)
{
    QString text, failure;
    if (!ReadBuildPhotoText(list, &text, &failure)) {
        refuse(failure);
        return;
    }
    QStringList lines;
    // Lines may end in CR LF or LF alone. Blank ones are dropped here so that they do not count
    // towards the progress total.
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    int done = 0;
    for (const QString &line : std::as_const(lines)) {
        // A line names a place below the root: "\folder\photo.JPG" or "\folder".
        QString relative = line;
        while (relative.startsWith(u'\\') || relative.startsWith(u'/'))
            relative.remove(0, 1);
        // Two checks guard a line: this one judges the name as written, before the disk is asked,
        // and insideDelivery() below judges where the place found really lies, links resolved.
        if (!IsNameInsideFolder(relative, true)) {
            refuse(QStringLiteral("写真一覧の行 '%1' は読み込み元フォルダの外を指しているため読み込みません。提出データを確認してください。").arg(ShownName(line)));
        } else if (const QFileInfo info = entryBelowRoot(relative); info.isFile()) {
            if (insideDelivery(info.filePath()))
                ImportPhotoFile(info.path(), info.fileName());
        } else if (info.isDir()) {
            // A line naming a folder registers the folder only; its photos need lines of their
            // own.
            if (insideDelivery(info.filePath()))
                RegisterFolderPath(info.filePath());
        } else if (QFileInfo(info.path()).isDir() && info.path() != importFolder_) {
            // A photo that is listed but not there still gets its folder registered, unless that
            // folder is the root, which has no row.
            if (insideDelivery(info.path()))
                RegisterFolderPath(info.path());
        }
        if (stopped(++done, int(lines.size())))
            return;
    }
}

void ImportPHOTOB1::ImportPhotoFolders(const QStringList &folders)
{
    // The total comes from the walk's own listings.
    int total = 0, done = 0;
    const auto photosIn = [](const Listing &listed) {
        return int(std::count_if(listed.entries.begin(), listed.entries.end(),
                                 [](const fs::FolderEntry &entry) { return ListedAsFile(entry) && IsJpegName(entry.name); }));
    };
    for (const QString &folder : folders)
        total += photosIn(*listing(folder));
    for (const QString &folder : folders) {
        if (stopped(done, total))
            return;
        auto listed = listing(folder);
        if (!listed->read) {
            insideDelivery(folder); // the finding, in the folder's turn
            continue;
        }
        // A folder that holds only subfolders, or nothing, is registered here, as no photo will do
        // it. For folders with photos StorePhotoRecord() makes the rows.
        if (std::none_of(listed->entries.begin(), listed->entries.end(), ListedAsFile))
            RegisterFolderPath(folder);
        // After a question the folder is read anew and its photos not taken yet follow, those the
        // user put back while it stood among them.
        QSet<QString> taken;
        for (bool again = true; again;) {
            again = false;
            for (const fs::FolderEntry &file : listed->entries) {
                if (!ListedAsFile(file) || !IsJpegName(file.name) || taken.contains(file.name))
                    continue;
                // Marked before the import, so that a photo the user chose to ignore, or one that
                // was refused, is not offered a second time when the folder is read anew.
                taken.insert(file.name);
                if (insideDelivery(folder, file)) {
                    ++done;
                    ImportPhotoFile(folder, file.name);
                }
                if (stopped(done, total))
                    return;
                if (stale(*listed)) {
                    const int before = photosIn(*listed);
                    // The loop must be left right after this: `listed` now holds the new listing,
                    // and the old entries the loop was going through may be gone with the old one.
                    listed = listing(folder);
                    // Two photos put back raise the total by two. Photos that vanished do not
                    // lower it.
                    total += std::max(0, photosIn(*listed) - before);
                    again = true;
                    break;
                }
            }
        }
    }
}

QStringList ImportPHOTOB1::SplitRelativeFolders(const QString &path) const
{
    QStringList names;
    // The path must lie below the root, whose length is simply cut off: with the root "/m/B1",
    // "/m/B1/Floor/Room" leaves "/Floor/Room" and gives Floor and Room. Names beyond
    // kBuildPhotoMaxLevels are dropped, and the root itself gives an empty list.
    const QString rest = QDir::cleanPath(path).mid(importFolder_.size());
    for (const QString &part : QString(rest).replace(u'\\', u'/').split(u'/')) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && names.size() < kBuildPhotoMaxLevels)
            names << name;
    }
    return names;
}

void ImportPHOTOB1::RegisterFolderPath(const QString &path)
{
    if (!listing_)
        AddPhotoFolderChain(SplitRelativeFolders(path));
}

void ImportPHOTOB1::ImportPhotoFile(const QString &folder, const QString &name)
{
    PicInfo3 picture;
    picture.PicFullFileName = fs::EntryPath(folder, name);
    picture.PicFileName = name;
    // Only what would be copied is listed, the photo and its drawing. The photo's text is read,
    // not copied, and so is left out.
    if (listing_) {
        *listing_ << picture.PicFullFileName;
        if (addDrawing(folder, picture))
            *listing_ << picture.DraFiles.front().DraFullFileName;
        return;
    }
    picture.Folders = SplitRelativeFolders(folder);
    StorePhotoRecord(picture, folder);
}

bool ImportPHOTOB1::addDrawing(const QString &folder, PicInfo3 &photo)
{
    const std::optional<fs::FolderEntry> drawing = entryIn(folder, GetBuildPhotoDrawingFile(photo.PicFileName));
    // A folder that happens to carry the drawing's name is passed over without a message, whereas
    // a link leading out of the delivery is refused and the photo goes on without a drawing.
    if (!drawing || drawing->kind != fs::FolderEntry::Kind::File || !insideDelivery(folder, *drawing))
        return false;
    PicInfo3Dra d;
    d.DraFullFileName = fs::EntryPath(folder, drawing->name);
    // StorePhotoRecord() takes just the extension from this name and puts a numbered one in its
    // place; the title keeps the photo's base name.
    d.DraFileName = GetBaseName(photo.PicFileName) + QStringLiteral(".JPG");
    d.DraFileTitle = GetBaseName(photo.PicFileName);
    photo.DraFiles.push_back(d);
    return true;
}

QString ImportPHOTOB1::claimName(const QString &sub, const QString &stem, const QString &extension)
{
    const QString folder = NativePath(GetParentPath(databaseFile_) + QStringLiteral("\\PHOTO\\") + sub);
    for (int n = 0;; ++n) {
        const QString name = (n == 0 ? stem : stem + u'-' + QString::number(n)) + (extension.isEmpty() ? QString() : u'.' + extension);
        // The folded key keeps names apart that differ only in case. The set is needed beside the
        // look at the disk because a claimed name may have no file: a missing photo the user
        // ignored still has its row. If P0000012.JPG is taken, the next try is P0000012-1.JPG.
        const QString key = (folder + u'/' + name).toCaseFolded();
        if (claimed_.contains(key) || QFileInfo::exists(folder + u'/' + name))
            continue;
        claimed_.insert(key);
        return name;
    }
}

std::int32_t ImportPHOTOB1::firstFreeDrawingNumber()
{
    // Drawings of an earlier reading lie in the same folder: the new ones are numbered after them.
    static const QRegularExpression drawingName(QStringLiteral("^D(\\d{7})\\."), QRegularExpression::CaseInsensitiveOption);
    std::int32_t highest = 0;
    const QString folder = NativePath(GetParentPath(databaseFile_) + QStringLiteral("\\PHOTO\\DRA"));
    // A missing or empty folder gives 1. Names with a suffix, such as D0000013-1.JPG, do not
    // match, as the dot must follow the seven digits.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const auto m = drawingName.match(name); m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    return highest + 1;
}

bool ImportPHOTOB1::StorePhotoRecord(PicInfo3 &photo, const QString &folder)
{
    // The photo's ID also makes its file name, so photo 12 is stored as P0000012 with the
    // extension of the delivered name, or without one when that has no dot.
    photo.picid = GetNextID(db_, QStringLiteral("tPicInfo"), QStringLiteral("[PicInfoID]"));
    const QString extension = photo.PicFileName.contains(u'.') ? GetExtensionPart(photo.PicFileName) : QString();
    const QString picName = claimName(QStringLiteral("PIC"), u'P' + SevenDigits(photo.picid), extension);
    const QString photoFolder = NativePath(GetParentPath(databaseFile_) + QStringLiteral("\\PHOTO"));

    // A copy may ask for its missing file, and while the question stood the user may have put back
    // the photo's drawing or text: the drawing is looked up once the photo's copy is done, the text
    // once the drawing's is, each in its folder read anew after a question. The copies go into the
    // batch, which is on the disk before the caller commits the rows naming them.
    if (!CopyAsJpeg(photo.PicFullFileName, photoFolder + QStringLiteral("/PIC/") + picName))
        return false;
    addDrawing(folder, photo);
    for (PicInfo3Dra &d : photo.DraFiles) {
        ++drawingCounter_;
        d.DraFileName = claimName(QStringLiteral("DRA"), u'D' + SevenDigits(drawingCounter_), GetExtensionPart(d.DraFileName));
        if (!CopyAsJpeg(d.DraFullFileName, photoFolder + QStringLiteral("/DRA/") + d.DraFileName))
            return false;
    }
    const std::optional<fs::FolderEntry> text = entryIn(folder, GetBuildPhotoInfoFile(photo.PicFileName));
    if (text && text->kind == fs::FolderEntry::Kind::File && insideDelivery(folder, *text))
        readText(fs::EntryPath(folder, text->name), TextKind::Photo, &photo);
    // Set only after the text was read, so that a title given there goes before the file name.
    if (photo.PicFileTitle.isEmpty())
        photo.PicFileTitle = GetBaseName(photo.PicFileName);

    QStringList folders = photo.Folders;
    // Filled up with empty names because the row below takes the first five by index.
    // AddPhotoFolderChain() passes over empty names, so the filling makes no folders.
    while (folders.size() < kBuildPhotoMaxLevels)
        folders << QString();
    const auto [folder5, folder10] = AddPhotoFolderChain(folders);
    // The photos already in the folder are counted once and the number is then carried on in
    // memory: with three rows there, the next photos get 4 and 5 without another query.
    if (!photosInFolder_.contains(folder10))
        photosInFolder_.insert(folder10, CountRecords(db_, QStringLiteral("tPicInfo"), QStringLiteral("[folderid] = ?"), QString(), {folder10}));
    const std::int32_t viewNo = photosInFolder_.value(folder10) + 1;
    InsertRow(db_, QStringLiteral("tPicInfo"),
              {QStringLiteral("PicInfoID"), QStringLiteral("SerialNo"), QStringLiteral("PicFileName"), QStringLiteral("PicFileNameJP"),
               QStringLiteral("PicFileOrg"), QStringLiteral("MediaNo"), QStringLiteral("Folder1"), QStringLiteral("Folder2"),
               QStringLiteral("Folder3"), QStringLiteral("Folder4"), QStringLiteral("Folder5"), QStringLiteral("PicFileTitle"),
               QStringLiteral("Place"), QStringLiteral("ShootDate"), QStringLiteral("ManagedVal"), QStringLiteral("ContractorNote"),
               QStringLiteral("FlagsInputChk"), QStringLiteral("FlagsPrint1"), QStringLiteral("FlagsPrint2"),
               QStringLiteral("FlagsPrint3"), QStringLiteral("FlagsXMLExport"), QStringLiteral("FolderID"),
               QStringLiteral("FolderID1"), QStringLiteral("FolderID2"), QStringLiteral("ViewNo")},
              {photo.picid, QString::number(photo.picid), picName, photo.PicFileNameJP, photo.PicFileOrg, photo.MediaNo,
               folders[0], folders[1], folders[2], folders[3], folders[4], photo.PicFileTitle, photo.Place, photo.ShootDate,
               photo.KanriText, photo.ContractorNote, 0, 1, 1, 1, 1, folder10, folder5, folder10, viewNo});
    photosInFolder_[folder10] = viewNo;
    std::int32_t i = 0;
    for (const PicInfo3Dra &d : photo.DraFiles)
        InsertRow(db_, QStringLiteral("tPicInfoDra"),
                  {QStringLiteral("ID"), QStringLiteral("PicInfoID"), QStringLiteral("ViewNo"), QStringLiteral("DraFileName"),
                   QStringLiteral("DraFileNameJP"), QStringLiteral("DraFileTitle"), QStringLiteral("DraFileTitleRTF"),
                   QStringLiteral("DraFileMIME"), QStringLiteral("DraFilePrint1"), QStringLiteral("DraFilePrint2"),
                   QStringLiteral("DraFilePrint3")},
                  {GetNextID(db_, QStringLiteral("tPicInfoDra"), QStringLiteral("[ID]")), photo.picid, ++i, d.DraFileName,
                   d.DraFileNameJP, d.DraFileTitle, d.DraFileTitleRTF, d.DraFileMIME, d.DraFilePrint1, d.DraFilePrint2,
                   d.DraFilePrint3});
    return true;
}

bool ImportPHOTOB1::CopyAsJpeg(const QString &source, const QString &target)
{
    // True means that the import may go on, not that a file was made: a missing file the user
    // ignores also gives true, and its row is written all the same. False comes with an abort or a
    // failed conversion.
    const QString shown = ShownName(DisplayPath(source));
    while (!QFileInfo(source).isFile()) {
        switch (feedback_.message(QStringLiteral("ファイル '%1' が見つかりません。").arg(shown), messageTitle_, ui::Icon::Warning,
                           ui::Buttons::AbortRetryIgnore, 2)) {
        case ui::Answer::Retry:
            // Goes back to the loop's condition, so the file is looked for again and the question
            // returns while it is still missing.
            continue;
        case ui::Answer::Abort:
            // An abort sets only this flag, not the failure mark; ImportStructrue() looks at both,
            // and stopped() ends the walk at the next photo or line.
            abortFlag_ = true;
            log_.AddMessage(QStringLiteral("ファイル '%1' が見つからないため、読み込みを中止しました。").arg(shown));
            return false;
        default:
            log_.AddMessage(QStringLiteral("ファイル '%1' が見つからないため、読み込みませんでした。").arg(shown));
            return true;
        }
    }
    QDir().mkpath(QFileInfo(target).path());
    if (!converter_.SaveFileJPG(source, target, copies_)) {
        refuse(QStringLiteral("ファイル '%1' を JPEG 形式に変換できませんでした。提出データを確認してください。").arg(shown));
        return false;
    }
    // Noted only once the conversion has succeeded, so the list holds files this reading made.
    madeFiles_ << target;
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

std::pair<std::int32_t, std::int32_t> ImportPHOTOB1::AddPhotoFolderChain(const QStringList &names)
{
    std::int32_t id = 0, first = 0;
    for (int level = 1; level <= kBuildPhotoMaxLevels; ++level) {
        const QString name = level <= names.size() ? names[level - 1] : QString();
        // Each folder found or made becomes the parent of the next name, and an empty name leaves
        // the parent as it is. With A and B alone, both results are B's ID; with six names, the
        // first is the fifth folder's ID and the second the sixth's. An empty list gives 0 for
        // both.
        if (!name.isEmpty())
            id = FindOrAddPhotoFolder(level, name, id);
        if (level == 5)
            first = id;
    }
    return {first, id};
}

std::int32_t ImportPHOTOB1::FindOrAddPhotoFolder(int level, const QString &name, std::int32_t parent)
{
    if (level < 1 || level > kBuildPhotoMaxLevels)
        return 0;
    // Level 1 is found by its name on any level, as earlier readings stored it.
    auto rs = level == 1 ? db_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE Namae = ?"), {name})
                         : db_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE Namae = ? AND ParentID = ?"),
                                              {name, parent});
    if (!rs->Eof())
        return DBLong(rs->Value(0));
    const std::int32_t id = GetNextID(db_, QStringLiteral("tPicInfoFolder"), QStringLiteral("[FolderID]"));
    // A new folder is placed after the ones its parent already has: with two there, it gets view
    // number 3.
    const std::int32_t viewNo = CountRecords(db_, QStringLiteral("tPicInfoFolder"), QStringLiteral("[parentid] = ?"), QString(), {parent}) + 1;
    InsertRow(db_, QStringLiteral("tPicInfoFolder"),
              {QStringLiteral("FolderID"), QStringLiteral("Namae"), QStringLiteral("ParentID"), QStringLiteral("Level"), QStringLiteral("ViewNo")},
              {id, name, parent, level, viewNo});
    return id;
}

} // namespace dt
