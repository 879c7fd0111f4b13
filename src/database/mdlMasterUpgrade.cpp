// The master upgrade and the migration of an older installation. The upgrade needs no transaction:
// each table is created whole or not at all, and a table left out is simply tried again at the next
// open. The migration copies into this user's files only, never into the install folder.
#include "database/mdlMasterUpgrade.h"

#include "common/basRegCtrl2.h"
#include "common/mdlUserData.h"
#include "common/mdlValueRules.h"
#include "database/mdlMasterDB.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/SaveFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include "common/basErrTrap.h"

namespace dt {

namespace {

// Tables looked for besides those with codes 43 to 100; ExpectedMasterTables puts them first, in
// this order. The saved note of a complete master holds the whole list and is compared in order,
// so even a reordering here makes the next start read the table names again.
constexpr const char *kFirstTables[] = {
    "tFacilityName", "tFacilitySoftwareName", "tFacilityNaiyo", "tRosen", "tOthrsSubFolderName",
    "tMeetFileNameJP", "tPlanFileNameJP", "tOthrsFileNameJP", "tFacilityFileNameJP", "tDrawingsUserKoshuNote",
    "tDrawingsSubFolder", "tDrawingsUserZumenType", "tDrawingsLayerNote", "tDrawingfUserKoshuNote",
    "tDrawingfSubFolder", "tDrawingfUserZumenType", "tDrawingfLayerNote"};

// Default entries of a newly created table, in list order.
struct Seed
{
    // Compared with the missing table's name with letter case counting, and read as Latin-1, so it
    // must be plain ASCII spelled exactly as in ExpectedMasterTables.
    const char *table;
    // Japanese text in UTF-8, so it has to be decoded with fromUtf8 and not as Latin-1 like the
    // table name.
    const char *name;
};
// The order within one table decides the display order, because AddSeedName numbers each entry
// after those already there: 総合施工計画書 gets viewno 1 in tBPlanGroup2 and 工種別施工計画書 gets 2. Entries go
// only into a table created in the same run, so one the user deletes later does not come back.
constexpr Seed kSeeds[] = {
    {"tOthrsSubFolderName", "工事履行報告書"}, {"tOthrsSubFolderName", "段階確認書"},
    {"tBPlanGroup1", "施工計画書"},
    {"tBPlanGroup2", "総合施工計画書"}, {"tBPlanGroup2", "工種別施工計画書"},
    {"tBScheduleGroup1", "工程表"},
    {"tBScheduleGroup2", "実施工程表"}, {"tBScheduleGroup2", "週間工程表"}, {"tBScheduleGroup2", "月間工程表"},
    {"tBScheduleGroup2", "工種別工程表"},
    {"tBMeetGroup1", "打合せ簿"},
    {"tBMeetGroup2", "工事打合せ記録"},
    {"tBMaterialGroup1", "機材関係資料"},
    {"tBMaterialGroup2", "試験計画書（機材検査に伴うもの）"}, {"tBMaterialGroup2", "試験成績書（機材検査に伴うもの）"},
    {"tBMaterialGroup2", "監督職員検査記録（機材検査に伴うもの）"}, {"tBMaterialGroup2", "品質証明書"},
    {"tBMaterialGroup2", "調合表"}, {"tBMaterialGroup2", "規格証明書"}, {"tBMaterialGroup2", "機材搬入報告書"},
    {"tBProcessGroup1", "施工関係資料"},
    {"tBProcessGroup2", "試験計画書（施工検査に伴うもの）"}, {"tBProcessGroup2", "試験成績書（施工検査に伴うもの）"},
    {"tBProcessGroup2", "監督職員検査記録（施工検査に伴うもの）"}, {"tBProcessGroup2", "施工報告書"},
    {"tBProcessGroup2", "工事実施状況報告書（月報）"}, {"tBProcessGroup2", "立会請求書"},
    {"tBProcessGroup2", "工法提案資料"},
    {"tBInspectGroup1", "検査関係資料"},
    {"tBInspectGroup2", "社内最終検査記録"}, {"tBInspectGroup2", "工事完成記録"}, {"tBInspectGroup2", "完成通知書"},
    {"tBInspectGroup2", "指定部分完成通知書"}, {"tBInspectGroup2", "既済部分確認請求書"},
    {"tBInspectGroup2", "技術検査記録"},
    {"tBSalvageGroup1", "発生材関係資料"},
    {"tBSalvageGroup2", "発生材調書"}, {"tBSalvageGroup2", "処理報告書"},
    {"tBMaintGroup1", "保全に関する資料"},
    {"tBMaintGroup2", "主要材料機器一覧表"}, {"tBMaintGroup2", "保全に関する説明書"},
    {"tBMaintGroup2", "官公署届出書類一覧表"}, {"tBMaintGroup2", "保全の手引き"}, {"tBMaintGroup2", "機器取扱説明書"},
    {"tBMaintGroup2", "機器性能試験成績書"}, {"tBMaintGroup2", "官公署届出書類"},
    {"tBMaintGroup2", "予備品等引渡し通知書"}, {"tBMaintGroup2", "鍵・備品・工具リスト"},
    {"tBOthrsGroup1", "契約関係書類"}, {"tBOthrsGroup1", "施工図"}, {"tBOthrsGroup1", "完成写真"},
    {"tBOthrsGroup1", "工事実績情報"}, {"tBOthrsGroup1", "工事の一時中止"}, {"tBOthrsGroup1", "工期変更"},
    {"tBOthrsGroup1", "文化財その他埋蔵物"}, {"tBOthrsGroup1", "その他の資料"},
    {"tBOthrsGroup2", "工事請負契約書の写し"}, {"tBOthrsGroup2", "契約時の工程表"},
    {"tBOthrsGroup2", "現場代理人等通知書"}, {"tBOthrsGroup2", "疑義等の協議記録"}, {"tBOthrsGroup2", "施工図"},
    {"tBOthrsGroup2", "完成写真"}, {"tBOthrsGroup2", "工事実績情報登録内容"},
    {"tBOthrsGroup2", "工事実績情報受領書の写し"}, {"tBOthrsGroup2", "状況調査及び理由書"},
    {"tBOthrsGroup2", "変更工程表"}, {"tBOthrsGroup2", "変更理由書"}, {"tBOthrsGroup2", "工期算出根拠"},
    {"tBOthrsGroup2", "状況調査報告書"},
};

// Windows keeps a subkey here for each registered program, named after its file; the subkey's
// default value is the program's full path.
const QString kAppPathsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");

// A database carried over from an older installation, with its place in each layout: under \Data
// in this one, directly in the install folder in the older one.
struct Master
{
    const char *entry; // relative to the install folder
    const char *fileName;
};
constexpr Master kMasters[] = {{"\\Data\\KojiInfo.dat", "KojiInfo.dat"}, {"\\Data\\SoftInfo.dat", "SoftInfo.dat"}};

// Goes through the four codes that have a name-pair table, and ignores letter case as the
// comparison with the tables present does.
bool isNamePairTable(const QString &table)
{
    for (int code : {36, 37, 40, 41}) {
        if (GetDrawingUserTableName(code).compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Appends a text column of up to 255 characters that accepts and defaults to empty text, so a
// record written without it, as AddSeedName does with "other", reads as empty and not as null.
void addTextField(const dao::TableDefPtr &td, const QString &name)
{
    dao::FieldPtr f = td->CreateField(name, dao::DataType::Text, 255);
    f->setAttributes(dao::dbVariableField);
    f->setAllowZeroLength(true);
    // The default is an expression, so it has to be the two quote characters; an empty string here
    // would mean no default.
    f->setDefaultValue(QStringLiteral("\"\""));
    td->AppendField(f);
}

// Adds one index to a table definition not yet in the database. Only the primary key is made
// required, which keeps nulls out of it; the other indexes leave that open.
void addIndex(const dao::TableDefPtr &td, const QString &name, const QString &fields, bool primary, bool unique)
{
    dao::IndexPtr ix = td->CreateIndex(name);
    ix->setFields(fields);
    ix->setPrimary(primary);
    ix->setRequired(primary);
    ix->setUnique(unique);
    td->AppendIndex(ix);
}

// Creates one list table with the layout every list has; raises when the master refuses it.
void createListTable(const dao::DatabasePtr &db, const QString &table)
{
    // The master may have failed to reopen for writing. Raising here lets UpgradeMasterDB treat
    // that like an engine fault and leave the table for a later open.
    if (!db)
        throw RuntimeError(dao::errc::ObjectClosed, QString(), QString());
    dao::TableDefPtr td = db->CreateTableDef(table);
    dao::FieldPtr id = td->CreateField(QStringLiteral("id"), dao::DataType::Long);
    // The engine numbers the records itself, so AddSeedName never sets the id.
    id->setAttributes(dao::dbFixedField | dao::dbAutoIncrField);
    id->setDefaultValue(QStringLiteral("0"));
    td->AppendField(id);
    // A pair table has name1 and name2 in place of name; code that writes to "Name" therefore
    // works on single-name tables only.
    if (isNamePairTable(table)) {
        addTextField(td, QStringLiteral("name1"));
        addTextField(td, QStringLiteral("name2"));
    } else {
        addTextField(td, QStringLiteral("name"));
    }
    // The display order is kept apart from the id, so entries can be reordered without touching
    // their key.
    dao::FieldPtr viewno = td->CreateField(QStringLiteral("viewno"), dao::DataType::Long);
    viewno->setAttributes(dao::dbFixedField);
    viewno->setDefaultValue(QStringLiteral("0"));
    td->AppendField(viewno);
    addTextField(td, QStringLiteral("other"));
    addIndex(td, QStringLiteral("id"), QStringLiteral("+id"), false, true);
    addIndex(td, QStringLiteral("PrimaryKey"), QStringLiteral("+id"), true, true);
    // Not unique, so two entries may share a number, for instance while they are being reordered.
    addIndex(td, QStringLiteral("viewno"), QStringLiteral("+viewno"), false, false);
    // Until this call the definition exists only in memory, so a fault in any step above leaves no
    // half-built table in the file.
    db->AppendTableDef(td);
}

// Whether this user's copy of a master is still the one shipped with the install folder.
bool isUntouchedMaster(const Master &m)
{
    // Without the shipped file there is nothing to compare with, and the user's copy then counts
    // as changed, which keeps the migration from replacing it.
    const QString shippedPath = GetShippedFilePath(QLatin1String(m.entry));
    const QFileInfo shipped(NativePath(shippedPath));
    if (!shipped.isFile())
        return false;
    const QString mine = GetUserDataFile(QLatin1String(m.entry));
    // A copy that could not be made leaves only the shipped file, which is never written.
    if (mine.isEmpty() || mine == shippedPath)
        return false;
    return IsShippedMasterFile(mine, shipped.lastModified(), shipped.size());
}

// The empty value name asks for the key's default value. The entry can outlive the program, so the
// folder is given only when the program file still exists.
QString olderInstallFolder(const QString &programName)
{
    const QVariant value = ReadRegistryValue(HKEY_LOCAL_MACHINE, kAppPathsKey + programName, QString());
    if (value.typeId() != QMetaType::QString)
        return QString();
    const QString program = value.toString();
    return FileExists(program) ? GetParentPath(program) : QString();
}

// Lists the folder before its subfolders, each relative to the starting folder. The depth is the
// number of trailing path parts to keep: the start gives "\", a subfolder A at depth 1 gives
// "\A\". With a backslash at both ends, an entry fits directly between "\Template" and a file
// name.
void collectFolders(const FileSystemObject &fso, CString &folders, const QString &folder, int depth)
{
    QString f = folder;
    // GetPathTail counts separators from the end, so with a trailing one left on, "C:\T\A\" at
    // depth 1 would give "\" instead of "\A". A lone "/" is the root and stays.
    while (f.endsWith(u'\\') || (f.size() > 1 && f.endsWith(u'/')))
        f.chop(1);
    folders.Add(GetPathTail(f, depth) + QLatin1Char('\\'));
    const auto object = fso.GetFolder(f + QLatin1Char('\\'));
    if (!object)
        return;
    for (const FsoFolder &sub : object->SubFolders())
        collectFolders(fso, folders, sub.Path, depth + 1);
}

bool isCarriedTemplate(const FsoFile &file)
{
    static const QSet<QString> kSkipped = {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("?")};
    return !kSkipped.contains(file.Name) && !IsHiddenFile(file.Path) && !IsSystemFile(file.Path);
}

} // namespace

// Built once, on the first call: the 17 names above, then the 58 lists with codes 43 to 100.
const QStringList &ExpectedMasterTables()
{
    static const QStringList tables = [] {
        QStringList t;
        for (const char *name : kFirstTables)
            t << QLatin1String(name);
        for (int code = 43; code <= 100; ++code)
            t << GetCandidateTableName(code);
        return t;
    }();
    return tables;
}

namespace {

// ---- Tables found complete -----------------------------------------------------------------------
// Reading the master's table names makes SQLite parse every definition the file holds. The file that
// was last found complete is noted in the user's cache folder with its stamp, its log's and the tables
// it was found to have, so that a later start reads the names again only when the file (or its log)
// has changed since or the program expects other tables.

constexpr quint32 kCheckedMagic = 0x44544d33; // "DTM3": stamps with their device

// The field order must match the reading operator below. A change to either needs a new
// kCheckedMagic, or an old note would be read into the wrong fields.
QDataStream &operator<<(QDataStream &out, const fs::FileStamp &s)
{
    return out << s.present << s.device << s.inode << s.size << s.modified << s.changed;
}

QDataStream &operator>>(QDataStream &in, fs::FileStamp &s)
{
    return in >> s.present >> s.device >> s.inode >> s.size >> s.modified >> s.changed;
}

// The state of the master at one moment, used both for the file as it is now and for the note read
// back from the cache folder.
struct TablesChecked
{
    QString path;
    QStringList tables;
    fs::FileStamp file, log;
    qint64 readAt = 0;
};

TablesChecked tablesCheckedNow(const QString &path, const QStringList &tables)
{
    TablesChecked now;
    now.path = QFileInfo(path).absoluteFilePath();
    now.tables = tables;
    // The clock is read before the stamps, so a write that falls between the two does not look
    // older than the reading.
    now.readAt = fs::FileStamp::Now();
    now.file = fs::FileStamp::Of(path);
    // In write-ahead mode SQLite puts committed changes into this log first, so the master can
    // change while its main file keeps its stamp.
    now.log = fs::FileStamp::Of(path + QStringLiteral("-wal"));
    return now;
}

// True when the tables of this file were found complete and neither it nor its log changed since;
// never while a rollback journal beside it says a write was broken off.
bool tablesStillComplete(const TablesChecked &now)
{
    if (QFileInfo::exists(now.path + QStringLiteral("-journal")))
        return false;
    QFile file(detail::MasterTablesNoteFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    // A fixed stream version keeps the note readable when the program is built with a newer Qt.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    TablesChecked then;
    in >> magic >> then.path >> then.tables >> then.file >> then.log >> then.readAt;
    // A damaged note, another layout, another master or another list of expected tables all count
    // as unknown. That costs no more than reading the table names again.
    if (in.status() != QDataStream::Ok || magic != kCheckedMagic || then.path != now.path || then.tables != now.tables)
        return false;
    // A log that has appeared since the note was made means a change; one that was there is judged
    // by its stamp.
    const bool logHolds = then.log.present ? then.log.StillHolds(now.log, then.readAt) : !now.log.present;
    return then.file.StillHolds(now.file, then.readAt) && logHolds;
}

// Failures are passed over silently, since the note only saves time: without it the next start
// reads the table names.
void noteTablesComplete(const TablesChecked &now)
{
    const QString path = detail::MasterTablesNoteFile();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    fs::RemoveAbandonedSaves(folder);
    fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kCheckedMagic << now.path << now.tables << now.file << now.log << now.readAt;
    // A stream that failed partway is not committed, so an incomplete note does not replace the
    // previous one.
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace

QString detail::MasterTablesNoteFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/MasterTables.bin");
}

// Stamps the file as it is at the call and does not look at its tables, so the caller must already
// know that they are complete.
void detail::NoteMasterTablesComplete(const QString &masterPath, const QStringList &tables)
{
    noteTablesComplete(tablesCheckedNow(masterPath, tables));
}

// Works from cheap to costly: the saved note first, then the table names in the file, and a
// reopening for writing only when a table is missing. The master must already be open; after
// creating tables it is reopened read-only.
void UpgradeMasterDB()
{
    dao::DatabasePtr db = GetMasterDB();
    if (!db)
        return;
    // Stamped before the names are read, so that a change made during the reading is noticed at
    // the next start.
    const TablesChecked checked = tablesCheckedNow(db->Name(), ExpectedMasterTables());
    if (tablesStillComplete(checked))
        return;
    QSet<QString> present;
    try {
        for (const QString &name : db->TableNames())
            present.insert(name.toUpper());
    } catch (const RuntimeError &) {
        // With the names unreadable, every table would seem to be missing, so nothing is created
        // or noted.
        return;
    }
    QStringList missing;
    for (const QString &table : ExpectedMasterTables()) {
        if (!present.contains(table.toUpper()))
            missing << table;
    }
    if (missing.isEmpty()) {
        noteTablesComplete(checked);
        return;
    }

    const bool wasRunning = IsMasterUpgradeRunning();
    // Opening the master runs this upgrade, so the flag has to be set before the reopenings below
    // or they would start it again without end.
    SetMasterUpgradeRunning(true);
    CloseMasterDB();
    OpenMasterDB(false);
    for (const QString &table : missing) {
        try {
            // The master is fetched anew because db still refers to the connection closed above.
            // If it could only be opened read-only, the creation raises and the table is left out.
            createListTable(GetMasterDB(), table);
        } catch (const RuntimeError &) {
            continue; // left for a later open
        }
        for (const Seed &seed : kSeeds) {
            if (table == QLatin1String(seed.table))
                AddSeedName(table, QString::fromUtf8(seed.name));
        }
    }
    CloseMasterDB();
    OpenMasterDB(true);
    // Put back only after the last reopening, which would otherwise start the upgrade once more.
    // The earlier value is restored, not false, in case a caller had set it.
    SetMasterUpgradeRunning(wasRunning);
    // The file has just changed: the next start reads its tables and notes them.
}

// Appends the name with a viewno one above the record count: 1 in an empty table, 2 for the next.
// The table must have a "Name" column, so pair tables do not qualify.
void AddSeedName(const QString &table, const QString &name)
{
    const dao::DatabasePtr db = GetMasterDB();
    if (!db)
        return;
    Ignoring([&] {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY [ViewNo];").arg(table));
        const int count = rs->RecordCount();
        rs->AddNew();
        rs->SetValue(QStringLiteral("Name"), name);
        rs->SetValue(QStringLiteral("ViewNo"), count + 1);
        rs->Update();
    });
}

// ---- Migration -----------------------------------------------------------------------------------

QString FindOlderInstallFolderV2()
{
    return olderInstallFolder(QStringLiteral("DTMAIN2.EXE"));
}

QString FindOlderInstallFolderV1()
{
    return olderInstallFolder(QStringLiteral("DTMAIN1.EXE"));
}

// The same size and a modification time less than 24 hours away, in either direction, pass for the
// shipped file. With the shipped one at 10:00, a copy from 09:59 the next day passes and one from
// 10:00 does not. A missing file never passes.
bool IsShippedMasterFile(const QString &path, const QDateTime &shippedTime, qint64 shippedSize)
{
    if (!FileExists(path))
        return false;
    const QFileInfo info(NativePath(path));
    if (info.size() != shippedSize)
        return false;
    const QDateTime modified = info.lastModified();
    // Without a usable time on both sides, the equal size decides alone.
    if (!modified.isValid() || !shippedTime.isValid())
        return true;
    return std::abs(modified.msecsTo(shippedTime)) < qint64(24) * 60 * 60 * 1000;
}

void CollectTemplateFolders(const FileSystemObject &fso, CString &folders, const QString &folder)
{
    collectFolders(fso, folders, folder, 0);
}

// Steps back one separator per part and returns the rest with that separator in front: "C:\T\A\B"
// with 2 goes from position 8 to 6 to 4 and gives "\A\B". Asking for more parts than there are
// separators gives an empty text.
QString GetPathTail(const QString &path, int count)
{
    if (count <= 0)
        return QString();
    int at = path.size();
    for (int found = 0; found < count; ++found) {
        // With at at 0 the search would start from -1, which Qt takes as the last character, and
        // would run through the path again from its end.
        if (at <= 0)
            return QString();
        // Either kind of separator may come next, so the one nearer the end is taken.
        at = std::max(path.lastIndexOf(u'\\', at - 1), path.lastIndexOf(u'/', at - 1));
        if (at < 0)
            return QString();
    }
    return path.mid(at).replace(u'/', u'\\');
}

// Collects the entries to carry over first and copies them afterwards. The newer of the two older
// programs is preferred, and the other is looked up only when that one is not found.
void MigrateMasterFiles()
{
    QString older = FindOlderInstallFolderV2();
    if (older.isEmpty())
        older = FindOlderInstallFolderV1();
    if (older.isEmpty())
        return;

    CString entries;
    for (const Master &m : kMasters) {
        if (isUntouchedMaster(m))
            entries.Add(QLatin1String(m.entry));
    }
    // The templates go along only with a master that is still as shipped. Once the user's own data
    // is in both, nothing is copied any more.
    if (entries.Count() == 0)
        return;

    FileSystemObject &fso = GetFileSystemObject();
    const QString templateFolder = older + QStringLiteral("\\Template");
    if (fso.FolderExists(templateFolder)) {
        CString folders;
        CollectTemplateFolders(fso, folders, templateFolder);
        // The collection counts from 1.
        for (int i = 1; i <= folders.Count(); ++i) {
            const QString relative = folders.Item(i);
            const auto folder = fso.GetFolder(templateFolder + relative);
            if (!folder)
                continue;
            for (const FsoFile &file : folder->Files()) {
                if (isCarriedTemplate(file))
                    entries.Add(QStringLiteral("\\Template") + relative + file.Name);
            }
        }
    }

    for (int i = 1; i <= entries.Count(); ++i) {
        const QString entry = entries.Item(i);
        const QString target = GetUserDataFile(entry);
        if (target.isEmpty() || target == GetShippedFilePath(entry))
            continue; // never into the install folder
        CreateFolderPath(GetParentPath(target));
        // Stays null for a template, whose entry begins with "\Template" and so matches no master.
        const Master *master = nullptr;
        for (const Master &m : kMasters) {
            if (entry == QLatin1String(m.entry))
                master = &m;
        }
        // A master replaces the user's copy, which was found untouched above; a template is copied
        // only where none exists yet, so the user's own files are not overwritten.
        if (master) {
            const QString source = NativePath(older + QLatin1Char('\\') + QLatin1String(master->fileName));
            // An older master this program cannot open would cost the user every list.
            if (QFileInfo(source).isFile() && dao::IsSqliteFile(source))
                dao::ReplaceDatabaseFile(source, NativePath(target), true);
        } else if (!PathExists(target)) {
            // A writable copy that keeps the source's modification time, as a copy on the older
            // systems did, so a file taken over no longer passes for the shipped one.
            fs::SaveCopyOf(NativePath(older + entry), NativePath(target), false);
        }
    }
    ReleaseFileSystemObject();
}

} // namespace dt
