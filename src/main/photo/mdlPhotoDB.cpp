// Every query here binds its values; the table names are our own constants. The photo database
// may come from an older photo application, so a missing column reads as empty rather than failing
// the whole photo.
#include "photo/mdlPhotoDB.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"

#include <QHash>

namespace dt::photo {

namespace {

// Reads the photo database into plain records for the dialogs. LoadPicInfoRecord fetches columns
// by name through two helpers that tolerate a missing one, for the photo's own row, its drawings
// and its notes. The folder and list queries name their columns in the SQL and read them by index,
// inside Ignoring, so an engine fault leaves a shorter or empty result. LoadPicInfoRecord and
// ReadPicFileNameBySerial let such a fault reach the caller. The path functions at the end work on
// names alone and need no database.
QString text(const dao::Recordset &rs, const char *column)
{
    const QString name = QLatin1String(column);
    return rs.HasField(name) ? DBText(rs.Value(name)) : QString();
}

std::int32_t number(const dao::Recordset &rs, const char *column)
{
    const QString name = QLatin1String(column);
    return rs.HasField(name) ? DBLong(rs.Value(name)) : 0;
}

dao::RecordsetPtr rowsOfPhoto(const dao::DatabasePtr &db, const QString &table, std::int32_t id)
{
    // Selecting every column is what lets the helpers above ask HasField: naming an absent column
    // in the SQL would fail the whole query. The table name goes into the text because a parameter
    // can only stand for a value.
    return db->OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [picinfoid] = ? ORDER BY [viewno];").arg(table),
                             {id});
}

void readLines(const dao::DatabasePtr &db, const QString &table, std::int32_t id, CPicInfo2Lines &lines)
{
    for (auto rs = rowsOfPhoto(db, table, id); !rs->Eof(); rs->MoveNext())
        lines.Add().Note = text(*rs, "Note");
}

} // namespace

dao::DatabasePtr OpenPhotoDBReadOnly(const QString &path)
{
    if (path.isEmpty() || !PathOrFileExists(GetShortPath(path)))
        return nullptr;
    // Stays null when the open below fails, and that null is what the other functions test for.
    dao::DatabasePtr db;
    Ignoring([&] {
        // By its path rather than a connect text, which a ";" in a folder name would cut short.
        db = GetWorkspace()->OpenDatabase(NativePath(GetShortPath(path)), false, true);
    });
    return db;
}

bool ReopenPhotoDBReadOnly(dao::DatabasePtr &db, QString &heldPath, const QString &path)
{
    // The database must also be open: a path whose earlier open failed is tried again.
    if (path == heldPath && db)
        return false;
    // The path is kept even if the open fails, and the result is still true, so a caller must look
    // at db itself to learn whether a database is there.
    heldPath = path;
    ClosePhotoDB(db);
    db = OpenPhotoDBReadOnly(path);
    return true;
}

void ClosePhotoDB(const dao::DatabasePtr &db)
{
    // The pointer is const, so the caller goes on holding a closed database; ReopenPhotoDBReadOnly
    // overwrites its own straight afterwards.
    if (db)
        Ignoring([&] { db->Close(); });
}

void LoadPicInfoRecord(const dao::DatabasePtr &db, std::int32_t id, CPicInfo2 &record)
{
    if (!db)
        return;
    auto rs = rowsOfPhoto(db, QStringLiteral("tPicInfo"), id);
    if (rs->Eof())
        return;
    record.picid = id;
    record.SerialNo = text(*rs, "SerialNo");
    record.PicFileName = text(*rs, "PicFileName");
    record.PicFileNameJP = text(*rs, "PicFileNameJP");
    record.MediaNo = text(*rs, "MediaNo");
    record.PicFileMIME = text(*rs, "PicFileMIME");
    record.PicFileNote = text(*rs, "PicFileNote");
    record.Folder1 = text(*rs, "Folder1");
    record.Folder2 = text(*rs, "Folder2");
    record.Folder3 = text(*rs, "Folder3");
    record.Folder4 = text(*rs, "Folder4");
    record.Folder5 = text(*rs, "Folder5");
    record.PicFileTitle = text(*rs, "PicFileTitle");
    record.Place = text(*rs, "Place");
    record.ShootDate = text(*rs, "ShootDate");
    record.ManagedVal = text(*rs, "ManagedVal");
    record.StateNote = text(*rs, "StateNote");
    record.ContractorNote = text(*rs, "ContractorNote");
    record.FolderID = number(*rs, "FolderID");
    record.ViewNo = number(*rs, "ViewNo");
    // The one field here whose name differs from its column, KeyFlags.
    record.PicKeyFlags = text(*rs, "KeyFlags");
    record.PicFileRotate = number(*rs, "PicFileRotate");
    // The photo's columns are all copied by now, so its recordset is released before the child
    // tables are opened.
    rs.reset();

    // Drawings and note lines are appended to what the record already holds, so the caller must
    // pass an empty one; loading twice would list them twice.
    for (auto dra = rowsOfPhoto(db, QStringLiteral("tPicInfoDra"), id); !dra->Eof(); dra->MoveNext()) {
        CPicInfo2Dra &d = record.DraFiles.Add();
        d.DraFileName = text(*dra, "DraFileName");
        d.DraFileNameJP = text(*dra, "DraFileNameJP");
        d.DraFileTitle = text(*dra, "DraFileTitle");
        d.DraFileMIME = text(*dra, "DraFileMIME");
        d.DraFileNote = text(*dra, "DraFileNote");
    }
    readLines(db, QStringLiteral("tPicInfoFolderNote"), id, record.FolderNote);
    readLines(db, QStringLiteral("tPicInfoShootNote"), id, record.ShootNote);
    readLines(db, QStringLiteral("tPicInfoManageNote"), id, record.ManagedNote);
    readLines(db, QStringLiteral("tPicInfoNote"), id, record.PicInfoNote);
}

QString FormatShootDate(const QString &stored)
{
    // Only the shape is checked, not the calendar: "20240315" becomes "2024-03-15", and "20241399"
    // would become "2024-13-99".
    if (stored.size() != 8)
        return stored;
    // Only ASCII digits pass; a date in full-width digits is returned as stored.
    for (QChar c : stored)
        if (c < u'0' || c > u'9')
            return stored;
    return stored.left(4) + u'-' + stored.mid(4, 2) + u'-' + stored.right(2);
}

QString FormatPickerDate(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    // With the zeros in front, right(8) always has eight characters to split: "240315" becomes
    // "00240315" and then "0024-03-15".
    const QString padded = (QStringLiteral("00000000") + stored).right(8);
    return padded.left(4) + u'-' + padded.mid(4, 2) + u'-' + padded.right(2);
}

QString PhotoRootText(const dao::DatabasePtr &db)
{
    QString name;
    if (db)
        Ignoring([&] {
            auto rs = db->OpenRecordset(QStringLiteral(" SELECT [KojiName] FROM tManageInfo;"));
            if (!rs->Eof())
                name = DBText(rs->Value(0));
        });
    return name.isEmpty() ? QStringLiteral("工事写真一覧") : name;
}

std::vector<PhotoFolder> ReadPhotoFolders(const dao::DatabasePtr &db)
{
    std::vector<PhotoFolder> folders;
    if (!db)
        return folders;
    // One count per folder, read in one pass: a project of thousands of photos in hundreds of
    // folders would otherwise ask the file once per folder.
    QHash<std::int32_t, std::int32_t> counts;
    // This has its own guard, so if counting fails the folders are still listed, each with a count
    // of 0.
    Ignoring([&] {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT [folderid], Count(*) FROM tPicInfo GROUP BY [folderid];"));
        for (; !rs->Eof(); rs->MoveNext())
            counts.insert(DBLong(rs->Value(0)), DBLong(rs->Value(1)));
    });
    // Going level by level puts a folder ahead of those on deeper levels, so a tree can be built
    // in one pass. The guard sits inside the loop, so a fault on one level does not stop the next.
    for (int level = 1; level <= 5; ++level)
        Ignoring([&] {
            auto rs = db->OpenRecordset(QStringLiteral(" SELECT [ParentID], [FolderID], [Namae]  FROM tPicInfoFolder"
                                                       " WHERE [level] = ? ORDER BY [parentid], [viewno];"),
                                        {level});
            for (; !rs->Eof(); rs->MoveNext()) {
                PhotoFolder f;
                f.parentId = DBLong(rs->Value(0));
                f.folderId = DBLong(rs->Value(1));
                f.name = DBText(rs->Value(2));
                f.level = level;
                // A folder without photos has no row in the grouped result, hence the default of
                // 0.
                f.photoCount = counts.value(f.folderId, 0);
                folders.push_back(f);
            }
        });
    return folders;
}

std::vector<PhotoRow> ReadFolderPhotos(const dao::DatabasePtr &db, std::int32_t folderId)
{
    std::vector<PhotoRow> rows;
    if (!db || folderId == 0)
        return rows;
    Ignoring([&] {
        auto rs = db->OpenRecordset(QStringLiteral(" SELECT [PicInfoID],[SerialNo],[PicFileTitle],[Place],[ShootDate],"
                                                   "[ManagedVal]  FROM tPicInfo WHERE [folderid]=? ORDER BY [viewno];"),
                                    {folderId});
        // The initialiser follows both the member order of PhotoRow and the column order of the
        // SELECT; changing one means changing all three.
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back(PhotoRow{DBLong(rs->Value(0)), DBText(rs->Value(1)), DBText(rs->Value(2)),
                                    DBText(rs->Value(3)), FormatPickerDate(DBText(rs->Value(4))),
                                    DBText(rs->Value(5))});
    });
    return rows;
}

PhotoRow ReadPhotoSummary(const dao::DatabasePtr &db, std::int32_t picInfoId)
{
    PhotoRow row;
    // Set before any check, so the caller gets its id back even when no photo is found. serialNo
    // is not read here and stays empty.
    row.picInfoId = picInfoId;
    if (!db || picInfoId == 0)
        return row;
    Ignoring([&] {
        auto rs = db->OpenRecordset(QStringLiteral(" SELECT [PicFileTitle],[Place],[ShootDate],[ManagedVal] "
                                                   " FROM tPicInfo WHERE [PicInfoID]=? ORDER BY [viewno];"),
                                    {picInfoId});
        if (rs->Eof())
            return;
        row.title = DBText(rs->Value(0));
        row.place = DBText(rs->Value(1));
        row.shootDate = FormatPickerDate(DBText(rs->Value(2)));
        row.managedVal = DBText(rs->Value(3));
    });
    return row;
}

std::optional<QString> ReadPicFileNameBySerial(const dao::DatabasePtr &db, const QString &serialNo)
{
    // The database must be open, as there is no null check here. A photo whose file name is empty
    // gives an empty string, which differs from nullopt for no such photo.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT [PicFileName] FROM [tPicInfo] WHERE [SerialNo]=?"), {serialNo});
    if (rs->Eof())
        return std::nullopt;
    return DBText(rs->Value(0));
}

QString ThumbnailPath(const QString &picFolder, std::int32_t serialNo)
{
    // Zero-fills by taking the last seven characters: 123 gives "0000000123", then "0000123", and
    // the file P0000123.JPG.
    return picFolder + QStringLiteral("\\P") + (QStringLiteral("0000000") + QString::number(serialNo)).right(7) +
           QStringLiteral(".JPG");
}

QString PhotoFilePath(const QString &folder, const QString &storedName, bool *refused)
{
    // Cleared first, so a flag reused from an earlier call does not keep its old value.
    if (refused)
        *refused = false;
    if (storedName.isEmpty())
        return QString();
    // The name is checked before it is joined to the folder, because a stored ".." or separator
    // would otherwise lead out of it.
    if (!IsNameInsideFolder(storedName, false)) {
        if (refused)
            *refused = true;
        return QString();
    }
    return folder + u'\\' + storedName;
}

QString RefusedPhotoNameMessage(const QString &storedName)
{
    return QStringLiteral("写真データベースのファイル名「%1」はフォルダーの外を指しているため開きません。"
                          "写真管理ソフトでファイル名を確認して下さい。")
        .arg(NativeSeparators(storedName));
}

} // namespace dt::photo
