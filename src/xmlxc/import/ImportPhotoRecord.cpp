// Storing one photo of a delivered photo file: its row, drawings and note lines, the folder chain
// its classification texts name, and the project names of its photo and drawing files. A project
// name is never one that a file of the project or another photo of the run already holds, so no
// copy replaces a file the project keeps.
#include "xmlxc/import/ImportPHOTO.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "common/RuntimeError.h"
#include "database/mdlDTDB.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace dt {

namespace {

QString SevenDigits(const QString &number) { return (QStringLiteral("0000000") + number).right(7); }

// The columns each table of a photo is written with, in the order its values are bound. They are
// fixed for a family, so each table's statement is made once in a run and reused for every photo.
const QStringList &PhotoColumns(bool v03)
{
    static const QStringList shared = {
        QStringLiteral("PicInfoID"),      QStringLiteral("SerialNo"),        QStringLiteral("PicFileName"),
        QStringLiteral("PicFileNameJP"),  QStringLiteral("PicFileOrg"),      QStringLiteral("PicFileSize"),
        QStringLiteral("PicFileWidth"),   QStringLiteral("PicFileHeight"),   QStringLiteral("PicFileRotate"),
        QStringLiteral("MediaNo"),        QStringLiteral("Folder1"),         QStringLiteral("Folder2"),
        QStringLiteral("Folder3"),        QStringLiteral("Folder4"),         QStringLiteral("Folder5"),
        QStringLiteral("Folder1RTF"),     QStringLiteral("Folder2RTF"),      QStringLiteral("Folder3RTF"),
        QStringLiteral("Folder4RTF"),     QStringLiteral("Folder5RTF"),      QStringLiteral("FolderID"),
        QStringLiteral("PicFileTitle"),   QStringLiteral("PicFileTitleRTF"), QStringLiteral("FigFileName"),
        QStringLiteral("FigFileFlags"),   QStringLiteral("Place"),           QStringLiteral("PlaceRTF"),
        QStringLiteral("ShootDate"),      QStringLiteral("ManagedVal"),      QStringLiteral("ManagedValRTF"),
        QStringLiteral("ManagedTableID"), QStringLiteral("StateNote"),       QStringLiteral("ContractorNote"),
        QStringLiteral("OldFlag"),        QStringLiteral("OldFilmNo"),       QStringLiteral("OldKomaNo"),
        QStringLiteral("OldOrderNote"),   QStringLiteral("FlagsInputChk"),   QStringLiteral("FlagsPrint1"),
        QStringLiteral("FlagsPrint2"),    QStringLiteral("FlagsPrint3"),     QStringLiteral("FlagsXMLExport"),
        QStringLiteral("FolderID1"),      QStringLiteral("FolderID2"),       QStringLiteral("ViewNo")};
    static const QStringList v03Columns = shared + QStringList{QStringLiteral("KeyFlags")};
    static const QStringList earlierColumns = shared + QStringList{QStringLiteral("PicFileMIME"), QStringLiteral("PicFileNote")};
    return v03 ? v03Columns : earlierColumns;
}

const QStringList &DrawingColumns(bool v03)
{
    static const QStringList v03Columns = {
        QStringLiteral("ID"),            QStringLiteral("PicInfoID"),       QStringLiteral("ViewNo"),
        QStringLiteral("DraFileName"),   QStringLiteral("DraFileNameJP"),   QStringLiteral("DraFileTitle"),
        QStringLiteral("DraFileTitleRTF"), QStringLiteral("DraFileMIME"),   QStringLiteral("DraFilePrint1"),
        QStringLiteral("DraFilePrint2"), QStringLiteral("DraFilePrint3")};
    static const QStringList earlierColumns = v03Columns + QStringList{QStringLiteral("DraFileNote")};
    return v03 ? v03Columns : earlierColumns;
}

const QStringList &DrawingNoteColumns()
{
    static const QStringList columns = {QStringLiteral("ID"), QStringLiteral("PicInfoID"), QStringLiteral("draviewno"),
                                        QStringLiteral("ViewNo"), QStringLiteral("Note")};
    return columns;
}

const QStringList &NoteColumns()
{
    static const QStringList columns = {QStringLiteral("ID"), QStringLiteral("PicInfoID"), QStringLiteral("ViewNo"),
                                        QStringLiteral("Note")};
    return columns;
}

const QStringList &FolderColumns()
{
    static const QStringList columns = {QStringLiteral("FolderID"), QStringLiteral("Namae"), QStringLiteral("ParentID"),
                                        QStringLiteral("Level"), QStringLiteral("ViewNo")};
    return columns;
}

// The medium a photo's files lie on. A photo with files on no medium (no number, not a number, or
// 0) cannot be copied, so it is not taken in: the import must not end as if its files were there.
std::int32_t MediaNumber(const CPicInfo2 &photo)
{
    bool ok = false;
    const double value = photo.MediaNo.trimmed().toDouble(&ok);
    const std::int32_t n = ok ? CLngRound(value, &ok) : 0;
    if (!ok || n < 1)
        throw RuntimeError(13, QStringLiteral("ImportPHOTO"),
                           photo.MediaNo.isEmpty() ? QStringLiteral("メディア番号がないため、ファイルの場所が分かりません")
                                                   : QStringLiteral("メディア番号「%1」からファイルの場所が分かりません").arg(photo.MediaNo));
    return n;
}

} // namespace

std::int32_t ImportPHOTO::nextId(const QString &table, const QString &field)
{
    auto next = nextIds_.find(table);
    if (next == nextIds_.end())
        next = nextIds_.insert(table, GetNextID(db_, table, field));
    return (*next)++;
}

void ImportPHOTO::forgetUndoneRows()
{
    folderIds_.clear();
    nextIds_.clear();
}

void ImportPHOTO::insertRow(const QString &table, const QStringList &columns, const QVariantList &values)
{
    dao::QueryDefPtr &insert = rowInserts_[table];
    if (!insert) {
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u',');
        insert = db_->CreateQueryDef(QString(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks));
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        insert->setParameter(int(i), values[i]);
    insert->Execute();
}

QString ImportPHOTO::claimProjectName(const QString &folder, const QString &stem, const QString &extension)
{
    // The folder's names are listed once per run, not looked up on the disk for every photo.
    auto taken = claimed_.find(folder);
    if (taken == claimed_.end()) {
        QSet<QString> names;
        const QDir dir(NativePath(GetParentPath(DatabaseFile()) + folder));
        for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            names.insert(name.toCaseFolded());
        taken = claimed_.insert(folder, names);
    }
    for (int n = 0;; ++n) {
        const QString name = (n == 0 ? stem : stem + u'-' + QString::number(n))
                             + (extension.isEmpty() ? QString() : u'.' + extension);
        const QString key = name.toCaseFolded();
        if (taken->contains(key))
            continue;
        taken->insert(key);
        return name;
    }
}

std::int32_t ImportPHOTO::FindOrAddPhotoFolder(int level, const QString &name, std::int32_t parent)
{
    if (level < 1 || level > 10)
        return 0;
    // A level-1 name matches a folder of that name on any level, as the earlier imports found it.
    // Thousands of photos share a few folders: each is looked up once per run.
    const QString key = level == 1 ? u'|' + name : QString::number(parent) + u'|' + name;
    if (const auto known = folderIds_.constFind(key); known != folderIds_.cend())
        return *known;
    auto rs = level == 1
                  ? db_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE Namae = ?"), {name})
                  : db_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE Namae = ? AND ParentID = ?"),
                                       {name, parent});
    if (!rs->Eof())
        return folderIds_[key] = DBLong(rs->Value(0));
    const std::int32_t id = nextId(QStringLiteral("tPicInfoFolder"), QStringLiteral("[FolderID]"));
    const std::int32_t viewNo =
        CountRecords(db_, QStringLiteral("tPicInfoFolder"), QStringLiteral("[parentid] = ?"), QString(), {parent}) + 1;
    insertRow(QStringLiteral("tPicInfoFolder"), FolderColumns(), {id, name, parent, level, viewNo});
    return folderIds_[key] = id;
}

std::pair<std::int32_t, std::int32_t> ImportPHOTO::AddPhotoFolderChain(const QStringList &names)
{
    const int depth = workspace_->TransactionDepth();
    try {
        workspace_->BeginTrans();
        std::int32_t id = 0, a = 0;
        for (int level = 1; level <= 10; ++level) {
            const QString name = level <= names.size() ? names[level - 1] : QString();
            if (!name.isEmpty())
                id = FindOrAddPhotoFolder(level, name, id);
            if (level == 5)
                a = id;
        }
        workspace_->CommitTrans();
        return {a, id};
    } catch (const RuntimeError &error) {
        while (workspace_->TransactionDepth() > depth)
            workspace_->Rollback();
        forgetUndoneRows();
        // The folders found before the fault may be gone with the undo: the photo names none.
        AddFailure(QStringLiteral("写真の整理フォルダを作成できません（%1）。写真はフォルダなしで読み込みました。").arg(error.Description));
        return {0, 0};
    }
}

void ImportPHOTO::addNoteRows(const QString &table, std::int32_t picId, const CPicInfo2Lines &lines)
{
    std::int32_t i = 0;
    for (const CPicInfo2Line &line : lines)
        insertRow(table, NoteColumns(), {nextId(table, QStringLiteral("[ID]")), picId, ++i, line.Note});
}

void ImportPHOTO::StorePhotoRecord(CPicInfo2 &photo)
{
    const bool v03 = family_ == Family::V03;
    const bool hasFiles = !photo.PicFileName.isEmpty() || photo.DraFiles.Count() > 0;
    // Listed for the copy only once the photo is stored: a photo left out brings no file along.
    std::vector<CFile> toCopy;
    const auto list = [&](const QString &sub, const QString &given, const QString &projectName, std::int32_t medium) {
        CFile file;
        file.FileName = GetParentPath(DatabaseFile()) + QStringLiteral("\\PHOTO\\") + sub + u'\\' + projectName;
        file.SrcFileName = u'\\' + sub + u'\\' + given;
        file.MediaNo = medium;
        toCopy.push_back(file);
    };
    // Everything that can keep a photo out is decided before its first row is written, and its
    // photo row is written first: a photo left out leaves no row of its own (at most a folder its
    // texts named), without a savepoint for every photo. A fault after its photo row is a fault of
    // the file, whose level then goes as a whole.
    std::int32_t medium = 0, folder = 0, viewNo = 0;
    try {
        if (readType_ == 1) {
            photo.picid = nextId(QStringLiteral("tPicInfo"), QStringLiteral("[PicInfoID]"));
            photo.SerialNo = QString::number(photo.picid);
        }
        medium = hasFiles ? MediaNumber(photo) : 0;

        // A name from the delivery is a plain file name of the PIC or DRA folder, nothing else.
        const auto refuse = [&](const QString &kind, const QString &name) {
            throw RuntimeError(75, QStringLiteral("ImportPHOTO"),
                               QStringLiteral("%1「%2」は%3ため読み込めません").arg(kind, ShownName(name), RefusedNameReason(name)));
        };
        if (!photo.PicFileName.isEmpty() && !IsNameInsideFolder(photo.PicFileName))
            refuse(QStringLiteral("写真ファイル名"), photo.PicFileName);
        for (const CPicInfo2Dra &d : photo.DraFiles)
            if (!d.DraFileName.isEmpty() && !IsNameInsideFolder(d.DraFileName))
                refuse(QStringLiteral("参考図ファイル名"), d.DraFileName);

        QStringList folders = {photo.Folder1, photo.Folder2, photo.Folder3, photo.Folder4, photo.Folder5,
                               photo.Folder6, photo.Folder7, photo.Folder8, photo.Folder9, photo.Folder10};
        const auto [a, b] = AddPhotoFolderChain(folders);
        folder = b;
        if (!photosInFolder_.contains(b))
            photosInFolder_.insert(b, CountRecords(db_, QStringLiteral("tPicInfo"), QStringLiteral("[folderid] = ?"), QString(), {b}));
        viewNo = photosInFolder_.value(b) + 1;

        const QString givenName = photo.PicFileName;
        if (!givenName.isEmpty()) {
            const QString name = claimProjectName(QStringLiteral("\\PHOTO\\PIC\\"), u'P' + SevenDigits(photo.SerialNo),
                                                  GetExtensionPart(givenName));
            photo.PicFileName = name;
        }

        QVariantList values = {photo.picid, photo.SerialNo, photo.PicFileName, photo.PicFileNameJP, QString(), 0, 0, 0, 0,
                               photo.MediaNo, photo.Folder1, photo.Folder2, photo.Folder3, photo.Folder4, photo.Folder5,
                               QString(), QString(), QString(), QString(), QString(), b, photo.PicFileTitle, QString(),
                               QString(), 0, photo.Place, QString(), photo.ShootDate, photo.ManagedVal, QString(), 0,
                               photo.StateNote, photo.ContractorNote, photo.OldFlag, photo.OldFilmNo, photo.OldKomaNo,
                               photo.OldOrderNote, 0, 1, 1, 1, 1, a, b, viewNo};
        if (v03)
            values << photo.PicKeyFlags;
        else
            values << photo.PicFileMIME << photo.PicFileNote;
        insertRow(QStringLiteral("tPicInfo"), PhotoColumns(v03), values);
        if (!givenName.isEmpty())
            list(QStringLiteral("PIC"), givenName, photo.PicFileName, medium);
    } catch (const RuntimeError &error) {
        ++failedPhotos_;
        AddFailure(QStringLiteral("写真（シリアル番号 %1）を読み込めません（%2）。").arg(photo.SerialNo, error.Description));
        return;
    }
    photosInFolder_[folder] = viewNo;
    if (const std::int32_t m = CLngRound(Val(photo.MediaNo)); m != 0) {
        lowMedia_ = std::min(lowMedia_, m);
        highMedia_ = std::max(highMedia_, m);
    }

    std::int32_t i = 0;
    for (CPicInfo2Dra &d : photo.DraFiles) {
        ++i;
        const std::int32_t id = nextId(QStringLiteral("tPicInfoDra"), QStringLiteral("[ID]"));
        if (!d.DraFileNote.isEmpty()) {
            const QStringList pieces = v03 ? d.DraFileNote.split(QStringLiteral("\r\n")) : QStringList{d.DraFileNote};
            for (qsizetype k = 0; k < pieces.size(); ++k)
                if (!pieces[k].isEmpty())
                    insertRow(QStringLiteral("tPicInfoDraNote"), DrawingNoteColumns(),
                              {nextId(QStringLiteral("tPicInfoDraNote"), QStringLiteral("[ID]")), photo.picid, i,
                               std::int32_t(k + 1), pieces[k]});
        }
        ++drawingCount_;
        const QString given = d.DraFileName;
        d.DraFileName = given.isEmpty() ? u'D' + SevenDigits(QString::number(drawingCount_))
                                        : claimProjectName(QStringLiteral("\\PHOTO\\DRA\\"),
                                                           u'D' + SevenDigits(QString::number(drawingCount_)),
                                                           GetExtensionPart(given));
        // A drawing without a file name has nothing to copy.
        if (!given.isEmpty())
            list(QStringLiteral("DRA"), given, d.DraFileName, medium);
        QVariantList dvalues = {id, photo.picid, i, d.DraFileName, d.DraFileNameJP, d.DraFileTitle, QString(),
                                d.DraFileMIME, d.DraFilePrint1, d.DraFilePrint2, d.DraFilePrint3};
        if (!v03)
            dvalues << d.DraFileNote;
        insertRow(QStringLiteral("tPicInfoDra"), DrawingColumns(v03), dvalues);
    }

    addNoteRows(QStringLiteral("tPicInfoFolderNote"), photo.picid, photo.FolderNote);
    if (!v03) {
        addNoteRows(QStringLiteral("tPicInfoShootNote"), photo.picid, photo.ShootNote);
        addNoteRows(QStringLiteral("tPicInfoManageNote"), photo.picid, photo.ManagedNote);
        addNoteRows(QStringLiteral("tPicInfoNote"), photo.picid, photo.PicInfoNote);
    }
    for (const CFile &file : toCopy) {
        CFile &entry = Files().Add();
        entry = file;
        if (fileListed_)
            fileListed_(entry);
    }
}

void ImportPHOTO::ForgetFilesNotCopied(const dao::DatabasePtr &photoDb, const std::vector<CFile> &files, CErrorLogs &log)
{
    if (files.empty())
        return;
    // One statement a table, with the names as one list: a statement a name would read the whole
    // table once for every photo left without its file.
    QJsonArray photos, drawings;
    for (const CFile &file : files) {
        const bool drawing = file.SrcFileName.startsWith(QStringLiteral("\\DRA\\"), Qt::CaseInsensitive);
        (drawing ? drawings : photos).append(GetFileNamePart(file.FileName));
    }
    const auto clear = [&](const QString &table, const QString &field, const QJsonArray &names) {
        if (!names.isEmpty())
            photoDb->Execute(QStringLiteral("UPDATE [%1] SET [%2] = '' WHERE [%2] IN (SELECT [value] FROM json_each(?))").arg(table, field),
                             {QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact))});
    };
    clear(QStringLiteral("tPicInfo"), QStringLiteral("PicFileName"), photos);
    clear(QStringLiteral("tPicInfoDra"), QStringLiteral("DraFileName"), drawings);
    log.AddMessage(QStringLiteral("写真・参考図のファイル %1 件をコピーしていません。その写真・参考図はファイルなしで読み込みました。").arg(files.size()));
}

} // namespace dt
