// The software look-ups. The extension comes from file names users chose, so it is bound as a
// parameter of the statement; every fault of the look-up ends in an empty text, as callers expect.
#include "database/mdlMasterSoftware.h"

#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "platform/fs/FileStamp.h"

#include <QHash>
#include <QStringList>
#include "common/basErrTrap.h"

namespace dt {

namespace {

dao::DatabasePtr &softInfoDB()
{
    static dao::DatabasePtr db;
    return db;
}

// The open software database, opened read-only when needed; none when the file is missing or unreadable.
dao::DatabasePtr openSoftInfoDB()
{
    dao::DatabasePtr &db = softInfoDB();
    if (db && db->IsOpen())
        return db;
    db.reset();
    const QString path = GetShortPath(GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat")));
    const dao::WorkspacePtr ws = GetWorkspace();
    if (path.isEmpty() || !FileExists(path) || !ws)
        return nullptr;
    try {
        db = ws->OpenDatabase(NativePath(path), false, true, QStringLiteral("MS Access;pwd="));
    } catch (const RuntimeError &) {
        db.reset();
    }
    return db;
}

const QString kSelectEnabled = QStringLiteral(" FROM tSoftwareInfo  WHERE [Enabled] <> 0 AND [FileExt] = ?  ORDER BY [id]");

// The look-ups already made, kept while the software database and its write-ahead file are as
// they were read: every added drawing asks for its software, mostly for the same extension.
struct SoftInfoMemo
{
    QString file;
    fs::FileStamp stamp, walStamp;
    qint64 readAt = 0;
    QHash<QString, QStringList> texts; // by parts and extension
};

SoftInfoMemo &memo()
{
    static SoftInfoMemo m;
    return m;
}

// The kept texts of the database `db` is on, emptied when its files have changed since.
QHash<QString, QStringList> &currentMemo(const dao::DatabasePtr &db)
{
    SoftInfoMemo &m = memo();
    const QString file = db->Name();
    const fs::FileStamp stamp = fs::FileStamp::Of(file), walStamp = fs::FileStamp::Of(file + QStringLiteral("-wal"));
    if (m.file != file || !m.stamp.StillHolds(stamp, m.readAt) ||
        (walStamp.present ? !m.walStamp.StillHolds(walStamp, m.readAt) : m.walStamp.present)) {
        m.file = file;
        m.stamp = stamp;
        m.walStamp = walStamp;
        m.readAt = fs::FileStamp::Now();
        m.texts.clear();
    }
    return m.texts;
}

} // namespace

QString GetSoftwareInfoText(const QString &extension, std::int32_t parts)
{
    const dao::DatabasePtr db = openSoftInfoDB();
    if (!db)
        return QString();
    struct Part
    {
        std::int32_t bit;
        const char *column;
    };
    static constexpr Part kParts[] = {{softinfo::Maker, "SoftwareMaker"},
                                      {softinfo::Name, "SoftwareName"},
                                      {softinfo::Version, "SoftwareVersion"}};
    QStringList columns;
    for (const Part &p : kParts) {
        if (parts & p.bit)
            columns << QStringLiteral("[%1]").arg(QLatin1String(p.column));
    }
    QHash<QString, QStringList> &kept = currentMemo(db);
    const QString key = QString::number(parts) + QLatin1Char('.') + extension.toUpper();
    QStringList texts; // maker, name and version, empty when not asked for or not found
    if (auto it = kept.constFind(key); it != kept.constEnd()) {
        texts = *it;
    } else {
        try {
            dao::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral(" SELECT TOP 1 ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(',')))
                    + kSelectEnabled,
                QVariantList{extension.toUpper()});
            for (const Part &p : kParts) {
                const QString column = QLatin1String(p.column);
                texts << ((parts & p.bit) && !rs->Eof() && rs->HasField(column) ? DBText(rs->Value(column)) : QString());
            }
        } catch (const RuntimeError &) {
            return QString();
        }
        kept.insert(key, texts);
    }
    const QString separator = VariantToText(ReadAppSetting(QStringLiteral("SoftInfo"), QStringLiteral("Separator"), QStringLiteral(" ")));
    const bool replaceSpace = ReadAppSettingLong(QStringLiteral("SoftInfo"), QStringLiteral("ReplaceSpace"), 0) != 0;
    // A name that already begins with its maker ("Adobe Acrobat" of Adobe) names the maker once.
    if (!texts[0].isEmpty() && (texts[1].compare(texts[0], Qt::CaseInsensitive) == 0 ||
                                texts[1].startsWith(texts[0] + u' ', Qt::CaseInsensitive)))
        texts[0].clear();
    QString joined;
    for (const QString &t : texts) {
        if (t.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += separator;
        joined += t;
    }
    if (replaceSpace) {
        const QString replacement =
            VariantToText(ReadAppSetting(QStringLiteral("SoftInfo"), QStringLiteral("ReplaceText"), QStringLiteral("_")));
        joined.replace(QLatin1Char(' '), replacement);
    }
    return joined.trimmed();
}

QString GetSoftwareNameOfFile(const QString &path, std::int32_t parts)
{
    if (path.isEmpty())
        return QString();
    const QString extension = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
    // Without a software entry the field stays empty for the user to fill in: a type name ("tif
    // ファイル", "TIFF image") would be delivered as the program that made the file.
    return GetSoftwareInfoText(extension, parts);
}

QString GetViewerFileName(const QString &extension)
{
    const dao::DatabasePtr db = openSoftInfoDB();
    if (!db)
        return QString();
    try {
        dao::RecordsetPtr rs =
            db->OpenRecordset(QStringLiteral(" SELECT [FileName]") + kSelectEnabled, QVariantList{extension.toUpper()});
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString program = DBText(rs->Value(0)).trimmed();
            if (FileExists(program))
                return program;
        }
    } catch (const RuntimeError &) {
        // An unreadable software list means no viewer is registered.
    }
    return QString();
}

void CloseSoftInfoDB()
{
    memo() = SoftInfoMemo();
    dao::DatabasePtr &db = softInfoDB();
    if (db) {
        db->Close();
        db.reset();
    }
}

// ---- The software table as the software settings edit it ----------------------------------------

namespace {

// The user's copy of the shipped SoftInfo.dat in the workspace; none when it is missing.
dao::DatabasePtr openSoftInfoIn(const dao::WorkspacePtr &ws, bool readOnly)
{
    const QString path = GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat"));
    if (path.isEmpty() || !FileExists(path) || !ws)
        return nullptr;
    return ws->OpenDatabase(NativePath(GetShortPath(path)), false, readOnly, QStringLiteral("MS Access;pwd="));
}

} // namespace

std::optional<std::vector<SoftwareRow>> ReadSoftwareRows()
{
    std::vector<SoftwareRow> rows;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = openSoftInfoIn(ws, true);
        if (!db)
            return std::nullopt;
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tSoftwareInfo ORDER BY id")); !rs->Eof(); rs->MoveNext()) {
            SoftwareRow row;
            row.enabled = rs->Value(QStringLiteral("Enabled")).toInt() != 0;
            row.fileExt = DBText(rs->Value(QStringLiteral("FileExt")));
            row.maker = DBText(rs->Value(QStringLiteral("SoftwareMaker")));
            row.name = DBText(rs->Value(QStringLiteral("SoftwareName")));
            row.version = DBText(rs->Value(QStringLiteral("SoftwareVersion")));
            row.fileName = DBText(rs->Value(QStringLiteral("FileName")));
            rows.push_back(row);
        }
        db->Close();
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
    return rows;
}

bool WriteSoftwareRows(const std::vector<SoftwareRow> &rows)
{
    bool saved = false;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = openSoftInfoIn(ws, false);
        if (!db)
            return false;
        ws->BeginTrans();
        try {
            db->Execute(QStringLiteral("DELETE * FROM tSoftwareInfo "));
            int id = 0;
            for (const SoftwareRow &row : rows)
                db->Execute(QStringLiteral("INSERT INTO tSoftwareInfo (ID, Enabled, FileExt, SoftwareMaker, SoftwareName, "
                                           "SoftwareVersion, FileName) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {++id, row.enabled ? 1 : 0, row.fileExt, row.maker, row.name, row.version, row.fileName});
            ws->CommitTrans();
            saved = true;
        } catch (const RuntimeError &) {
            // Rolled back: the table stays as it was, and the caller hears that nothing was written.
            ws->Rollback();
        }
        db->Close();
    } catch (const RuntimeError &) {
        saved = false;
    }
    CloseSoftInfoDB();
    return saved;
}

} // namespace dt
