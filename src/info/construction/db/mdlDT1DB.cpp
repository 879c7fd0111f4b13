// The layer keeps one set of state for the loaded library: the forms are modal, so only one of them
// uses it at a time. Databases are opened by their path alone: the files carry no user or password.
#include "info/construction/db/mdlDT1DB.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStandardVersion.h"
#include "common/mdlUserData.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace dt {

namespace {

// Holds the databases behind the information forms in one shared state: a workspace, one project
// and four masters. The workspace must exist first, since the project and the masters are opened
// through it, and it is closed last. Opening a project loads its option record and standard types
// into memory; the getters serve these copies, and CloseInfoProject writes them back before it
// lets the connection go. A transaction count beside the workspace limits commit and rollback to
// levels begun here. Faults of the project go to the reporter, whereas a master that cannot be
// opened just stays empty.
struct MasterConnection
{
    dao::DatabasePtr db;
    bool readOnly = false;
};

struct InfoState
{
    dao::WorkspacePtr workspace;
    dao::DatabasePtr projectDB;
    QString projectFolder; // without trailing backslash; empty while none is remembered
    QString projectPath;
    bool readOnly = false;
    // Levels begun by BeginInfoProjectTrans and not yet ended; back to 0 whenever the project is
    // released.
    std::int32_t transDepth = 0;
    OptionRecord optionRecord{};
    StandardTypes standardTypes{};
    // Indexed by the numeric value of InfoMaster, so the enumerators must stay within 0 to 3; a
    // fifth master needs a larger array.
    std::array<MasterConnection, 4> masters;
    InfoDBReporter reporter;
};

InfoState &state()
{
    // Created at the first call, so code that runs during static initialization can use it too.
    // Access to the fields is not locked.
    static InfoState s;
    return s;
}

void reportFault(const RuntimeError &fault)
{
    // The general report is the fallback while no reporter is installed, as before the component
    // sets one and after it clears it.
    if (state().reporter.runtimeFault)
        state().reporter.runtimeFault(fault);
    else
        ReportRuntimeError(fault);
}

void reportWarning(const QString &text)
{
    if (state().reporter.warning)
        state().reporter.warning(text);
    else
        ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning);
}

void requireProjectDB()
{
    // The record copies stay in memory after a project is released. Without this check a getter
    // would hand out the values of a project that is already closed.
    if (!state().projectDB)
        throw RuntimeError(err::DatabaseNotInitialized, GetAppTitle(), QStringLiteral("データベースが初期化されていません。"));
}

dao::WorkspacePtr newWorkspace()
{
    return dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
}

// ---- masters ---------------------------------------------------------------------------------

MasterConnection &masterSlot(InfoMaster master)
{
    return state().masters[static_cast<std::size_t>(master)];
}

QString masterPath(InfoMaster master)
{
    switch (master) {
    case InfoMaster::Koji: return GetKojiMasterPath();
    case InfoMaster::Design: return GetDesignMasterPath();
    case InfoMaster::CorinsCode: return GetCorinsCodePath();
    case InfoMaster::TecrisCode: return GetTecrisCodePath();
    }
    return {};
}

void closeMaster(InfoMaster master)
{
    MasterConnection &slot = masterSlot(master);
    // A failing Close is passed over and the pointer is dropped all the same, so the slot can be
    // filled again.
    if (slot.db)
        Ignoring([&] { slot.db->Close(); });
    slot.db.reset();
    slot.readOnly = false;
}

void openMaster(InfoMaster master, bool readOnly)
{
    const QString path = NativePath(GetShortPath(masterPath(master)));
    // Tested before the old connection is closed: when the file is missing, a master that is
    // already open stays as it was.
    if (path.isEmpty() || !FileExists(path))
        return;
    // An open master is closed even when the same mode is asked for, so pointers fetched earlier
    // refer to a closed database from here on.
    closeMaster(master);
    const dao::WorkspacePtr ws = state().workspace;
    if (!ws)
        return;
    MasterConnection &slot = masterSlot(master);
    bool usedReadOnly = readOnly;
    try {
        slot.db = ws->OpenDatabase(path, false, readOnly);
    } catch (const RuntimeError &) {
        slot.db.reset();
    }
    if (!slot.db && !readOnly) {
        // A master that cannot be written now (read-only file, in use) still serves its lists.
        usedReadOnly = true;
        try {
            slot.db = ws->OpenDatabase(path, false, true);
        } catch (const RuntimeError &) {
            slot.db.reset();
        }
    }
    // Stores the mode obtained, not the one asked for: a writable request that fell back to
    // reading is kept as true, and IsInfoMasterReadOnly reports that.
    if (slot.db)
        slot.readOnly = usedReadOnly;
}

dao::DatabasePtr getMaster(InfoMaster master)
{
    // The first use opens the master for reading. An open connection is returned in whatever mode
    // it has, and after a failed open the caller gets null and the next call tries again.
    if (!masterSlot(master).db)
        openMaster(master, true);
    return masterSlot(master).db;
}

// Drops the connection and forgets path, mode and transaction count, even when Close fails.
// Nothing is written here, so whoever wants the option record and the standard types stored must
// write them before.
void releaseProject()
{
    InfoState &s = state();
    if (s.projectDB)
        Ignoring([&] { s.projectDB->Close(); });
    s.projectDB.reset();
    s.projectFolder.clear();
    s.projectPath.clear();
    s.readOnly = false;
    s.transDepth = 0;
}

// ---- applied standard names ---------------------------------------------------------------------

struct Title
{
    std::int32_t code;
    const char16_t *text;
};

// The codes have gaps (3, 6 and 7 are absent), so a row is found by its code and never by its
// position.
constexpr Title kDesignGuidelines[] = {
    {1, u"土木設計業務等の電子納品要領(案) 平成13年8月 国土交通省"},
    {2, u"土木設計業務等の電子納品要領(案) 電気通信設備編 平成15年7月 国土交通省"},
    {4, u"土木設計業務等の電子納品要領(案) 平成16年6月 国土交通省"},
    {5, u"土木設計業務等の電子納品要領(案) 電気通信設備編 平成16年6月 国土交通省"},
    {8, u"デジタル写真管理情報基準(案) 平成11年8月 国土交通省"},
    {9, u"デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
    {10, u"設計業務等の電子納品要領(案) 平成17年4月 農林水産省"},
    {11, u"設計業務等の電子納品要領(案) 電気通信設備編 平成17年4月 農林水産省"},
};

// The photo standards the header names when the project has neither a construction nor a
// design-work standard; the later photo standards have no header name of their own.
constexpr std::int32_t kHeaderPhotoStandards[] = {1, 2, 3, 4, 7, 8, 10};

} // namespace

// ---- reporter, workspace and project ------------------------------------------------------------

void SetInfoDBReporter(const InfoDBReporter &reporter)
{
    state().reporter = reporter;
}

void CreateInfoWorkspace()
{
    // A second call therefore starts afresh: the open project and masters go together with the old
    // workspace.
    CloseInfoDatabases();
    try {
        state().workspace = newWorkspace();
    } catch (const RuntimeError &) {
        // The second try runs from the program's folder. If it fails too, the workspace stays
        // null: masters then do not open, and opening a project reports an error.
        QDir::setCurrent(NativePath(GetAppPath()));
        Ignoring([] { state().workspace = newWorkspace(); });
    }
}

// Closes the masters and the project before the workspace they were opened through. The project is
// released directly, without the write-back that CloseInfoProject does, so changes to the two
// records in memory are not stored on this path.
void CloseInfoDatabases()
{
    for (InfoMaster m : {InfoMaster::Koji, InfoMaster::Design, InfoMaster::CorinsCode, InfoMaster::TecrisCode})
        closeMaster(m);
    InfoState &s = state();
    // Closing the workspace drops levels still open, uncommitted.
    releaseProject();
    if (s.workspace)
        Ignoring([&] { s.workspace->Close(); });
    s.workspace.reset();
}

bool OpenInfoProject(const QString &fullPath)
{
    return OpenInfoProjectIn(GetParentPath(fullPath), GetFileNamePart(fullPath));
}

bool OpenInfoProjectIn(const QString &folder, const QString &fileName)
{
    // The previous project writes back its records here, while the state still describes it; the
    // lines below overwrite that state.
    CloseInfoProject();
    InfoState &s = state();
    const QString f = RemoveTrailingBackslash(folder);
    QString candidate;
    if (!f.isEmpty()) {
        // The requested name comes first, then the two usual ones, and the first existing file
        // wins. Asked for "index.dt" in a folder that holds only "design.dt", the loop settles on
        // "design.dt".
        for (const QString &name : {fileName, QStringLiteral("index.dt"), QStringLiteral("design.dt")}) {
            if (name.isEmpty())
                continue;
            const QString path = f + QLatin1Char('\\') + name;
            if (FileExists(NativePath(path))) {
                candidate = path;
                break;
            }
        }
    }
    if (candidate.isEmpty() || !PathExists(NativePath(candidate)))
        return false;
    // Set before the call below, because OpenInfoProjectFile takes no argument and reads the path
    // from the state.
    s.projectFolder = f;
    s.projectPath = candidate;
    const bool opened = OpenInfoProjectFile();
    if (!opened)
        CloseInfoProject();
    s.optionRecord = ReadInfoOptionRecord();
    s.standardTypes = ReadStandardTypes(s.projectDB);
    return opened;
}

bool OpenInfoProjectFile()
{
    InfoState &s = state();
    const QString native = NativePath(GetShortPath(s.projectPath));
    if (s.projectPath.isEmpty() || !PathOrFileExists(native))
        return false;
    // Opening the same path again replaces the connection without writing the records back.
    if (s.projectDB)
        Ignoring([&] { s.projectDB->Close(); });
    s.projectDB.reset();
    // A folder that cannot take the journal of a change cannot be written either.
    s.readOnly = dao::IsReadOnlyFile(native) || dao::IsReadOnlyFolder(QFileInfo(native).absolutePath());
    try {
        // Thrown inside the try, so that a missing workspace is reported like a failed open and
        // the caller gets false instead of an exception.
        if (!s.workspace)
            throw RuntimeError(err::DatabaseNotInitialized, GetAppTitle(), QStringLiteral("データベースが初期化されていません。"));
        s.projectDB = s.workspace->OpenDatabase(native, false, s.readOnly);
    } catch (const RuntimeError &e) {
        s.projectDB.reset();
        reportFault(e);
        return false;
    }
    return true;
}

void CloseInfoProject()
{
    InfoState &s = state();
    // With no project open the call returns at once, so OpenInfoProjectIn and Show can make it
    // without asking first.
    if (!s.projectDB)
        return;
    // A level still open belongs to a save that never finished: what it holds was never reported
    // as saved, and committing it now could store half a record.
    if (RollbackWorkspaceLevels(s.workspace))
        reportWarning(QStringLiteral("工事情報を閉じる時点で、保存が終わっていない変更がありました。この変更は保存していません。"
                                     "もう一度工事情報を編集してください。"));
    s.transDepth = 0;
    // Written after the rollback, which would otherwise undo these two writes as well. Each has
    // its own Ignoring, so a failure of the first neither skips the second nor keeps the project
    // open.
    Ignoring([] { WriteInfoOptionRecord(); });
    Ignoring([&] { WriteStandardTypes(s.projectDB, s.standardTypes, DowngradeInfoStandardTypes4, DowngradeInfoStandardTypes2); });
    releaseProject();
}

dao::WorkspacePtr GetInfoWorkspace() { return state().workspace; }
dao::DatabasePtr GetInfoProjectDB() { return state().projectDB; }
QString GetInfoProjectPath() { return state().projectFolder.isEmpty() ? QString() : state().projectPath; }
QString GetInfoProjectFolder() { return state().projectFolder; }
bool IsInfoProjectReadOnly() { return state().readOnly; }

bool BeginInfoProjectTrans()
{
    InfoState &s = state();
    if (!s.workspace)
        return false;
    try {
        s.workspace->BeginTrans();
    } catch (const RuntimeError &e) {
        reportFault(e);
        return false;
    }
    // Counted only once the engine has begun the level, so a failed begin needs no matching end.
    ++s.transDepth;
    return true;
}

namespace {
// The level ends also when the engine raises (a failed commit has rolled the transaction back), so
// the count never keeps a level that the workspace no longer has.
bool endInfoLevel(void (dao::Workspace::*end)())
{
    InfoState &s = state();
    // An end without a begin returns false and never reaches the engine.
    if (!s.workspace || s.transDepth <= 0)
        return false;
    bool ended = true;
    try {
        ((*s.workspace).*end)();
    } catch (const RuntimeError &e) {
        ended = false;
        reportFault(e);
    }
    // Lowered in both outcomes: at depth 2, a commit that raises gives false and leaves depth 1.
    --s.transDepth;
    return ended;
}
} // namespace

bool CommitInfoProjectTrans() { return endInfoLevel(&dao::Workspace::CommitTrans); }
bool RollbackInfoProjectTrans() { return endInfoLevel(&dao::Workspace::Rollback); }
std::int32_t GetInfoTransDepth() { return state().transDepth; }

// ---- masters ------------------------------------------------------------------------------------

QString GetKojiMasterPath() { return GetUserDataFile(QStringLiteral("Data\\KojiInfo.dat")); }
QString GetDesignMasterPath() { return GetUserDataFile(QStringLiteral("Data\\DsgnInfo.dat")); }
QString GetCorinsCodePath() { return GetAppPath() + QStringLiteral("\\Corins.dat"); }
QString GetTecrisCodePath() { return GetAppPath() + QStringLiteral("\\Tecris.dat"); }
QString GetNNCodePath() { return GetAppPath() + QStringLiteral("\\NNCode.dat"); }
QString GetOldOrderMasterPath() { return GetAppPath() + QStringLiteral("\\Order.dat"); }
QString GetCurrentOrderMasterPath() { return GetOrderMasterPath(); }
QString GetNNOrderMasterPath() { return GetAppPath() + QStringLiteral("\\NNOrder3.dat"); }
QString GetCurrentNNOrderMasterPath() { return GetNNOrderMasterPath(); }

void OpenKojiMasterDB(bool readOnly) { openMaster(InfoMaster::Koji, readOnly); }
void CloseKojiMasterDB() { closeMaster(InfoMaster::Koji); }
dao::DatabasePtr GetKojiMasterDB() { return getMaster(InfoMaster::Koji); }
void OpenDesignMasterDB(bool readOnly) { openMaster(InfoMaster::Design, readOnly); }
void CloseDesignMasterDB() { closeMaster(InfoMaster::Design); }

// Reopens the master for writing, runs the work and goes back to reading. The work must fetch its
// connection inside, since one fetched earlier has been closed. It runs even when the master could
// be opened only for reading or not at all, which IsInfoMasterReadOnly and InfoMasterConnection
// tell it.
void WithWritableInfoMaster(InfoMaster master, const std::function<void()> &work)
{
    Ignoring([&] {
        closeMaster(master);
        openMaster(master, false);
    });
    work();
    Ignoring([&] {
        closeMaster(master);
        openMaster(master, true);
    });
}
dao::DatabasePtr GetDesignMasterDB() { return getMaster(InfoMaster::Design); }
void OpenCorinsCodeDB(bool readOnly) { openMaster(InfoMaster::CorinsCode, readOnly); }
void CloseCorinsCodeDB() { closeMaster(InfoMaster::CorinsCode); }
dao::DatabasePtr GetCorinsCodeDB() { return getMaster(InfoMaster::CorinsCode); }
void OpenTecrisCodeDB(bool readOnly) { openMaster(InfoMaster::TecrisCode, readOnly); }
void CloseTecrisCodeDB() { closeMaster(InfoMaster::TecrisCode); }
dao::DatabasePtr GetTecrisCodeDB() { return getMaster(InfoMaster::TecrisCode); }

// Unlike the getters above, this one never opens anything; null means that the master is closed at
// the moment.
dao::DatabasePtr InfoMasterConnection(InfoMaster master) { return masterSlot(master).db; }
bool IsInfoMasterReadOnly(InfoMaster master) { return masterSlot(master).readOnly; }

// ---- records ------------------------------------------------------------------------------------

StandardTypes GetInfoStandardTypes()
{
    requireProjectDB();
    return state().standardTypes;
}

OptionRecord GetInfoOptionRecord()
{
    requireProjectDB();
    return state().optionRecord;
}

QString GetRuleName()
{
    requireProjectDB();
    return RuleNameOf(state().standardTypes);
}

QString RuleNameOf(const StandardTypes &record)
{
    // The construction guideline has precedence, then the design guideline, then the photo
    // standard. A code without a name falls through to the next, so an IndexC that has no name
    // with IndexD 4 gives the row of code 4.
    const QString byIndex = GetDeliveryGuidelineName(record[standard::IndexC]);
    if (!byIndex.isEmpty())
        return byIndex;
    for (const Title &t : kDesignGuidelines)
        if (t.code == record[standard::IndexD])
            return QString::fromUtf16(t.text);
    const std::int32_t photo = record[standard::Photo];
    // Photo codes that are not listed, such as 5 or 11, give an empty name even if
    // GetPhotoStandardName knows them.
    if (std::find(std::begin(kHeaderPhotoStandards), std::end(kHeaderPhotoStandards), photo) != std::end(kHeaderPhotoStandards))
        return GetPhotoStandardName(photo);
    return {};
}

OptionRecord ReadInfoOptionRecord()
{
    return ReadOptionRecord(state().projectDB);
}

void WriteInfoOptionRecord()
{
    WriteOptionRecord(state().projectDB, state().optionRecord);
}

bool IsInfoAutoConvert()
{
    // Conversion needs both switches: the application setting must not be 0, and the open
    // project's first option word must be 0. With no project open the setting decides alone. Any
    // exception counts as no, so the test never throws into the converter that calls it.
    try {
        if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1) == 0)
            return false;
        return !state().projectDB || state().optionRecord[0] == 0;
    } catch (...) {
        return false;
    }
}

void DowngradeInfoStandardTypes4(StandardTypes &record)
{
    if (record[standard::Photo] == 11)
        record[standard::Photo] = 6;
}

// Rewrites the codes in the record it is given, so a caller that still needs the newer codes must
// pass a copy. Photo 11 is not handled here; it ends at 5 only when DowngradeInfoStandardTypes4
// has first made it 6.
void DowngradeInfoStandardTypes2(StandardTypes &record)
{
    using namespace standard;
    // The older layout does not know the agriculture ministry's editions.
    static constexpr std::pair<std::int32_t, std::int32_t> kIndexDown[] = {{10, 6}, {11, 7}};
    for (const auto &[from, to] : kIndexDown)
        if (record[IndexC] == from) {
            // The loop stops after one replacement, so a code just written is not compared with
            // the remaining pairs.
            record[IndexC] = to;
            break;
        }
    if (record[Photo] == 6)
        record[Photo] = 5;
    // Both drawing words follow the same rule: 7 becomes 5, 8 becomes 6, and other codes stay as
    // they are.
    for (int word : {DrawingS, DrawingF}) {
        switch (record[word]) {
        case 7: record[word] = 5; break;
        case 8: record[word] = 6; break;
        default: break;
        }
    }
}

// ---- field values and counting ------------------------------------------------------------------

QString InfoDBText(const QVariant &value) { return DBText(value); }
std::int32_t InfoDBLong(const QVariant &value) { return DBLong(value); }

std::int32_t CountInfoRecords(const dao::DatabasePtr &db, const QString &table, const QString &condition,
                              const QVariantList &values)
{
    return CountRecords(db, table, condition, QString(), values);
}

} // namespace dt
