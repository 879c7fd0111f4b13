// The life of the engine side of the program and of the open project: start and shut-down of the
// workspace, opening, closing and creating a project's databases, and the project's folder paths.
// Paths are kept in the stored (backslash) form and turned native only where they meet the disk.
#include "database/mdlDTDBState.h"
#include "database/mdlUpgradeProjectDB.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/PointerGuard.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/SaveFile.h"
#include "platform/fs/StageFolder.h"
#include "platform/shell/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

namespace dtdb {

State &state()
{
    static State s;
    return s;
}

ui::Feedback &Feedback()
{
    static ui::LogFeedback log;
    State &s = state();
    return s.feedback ? *s.feedback : log;
}

void RequireProjectDB()
{
    if (!state().projectDB)
        throw RuntimeError(err::DatabaseNotInitialized, GetAppTitle(), QStringLiteral("データベースが初期化されていません。"));
}

} // namespace dtdb

using dtdb::state;
using dtdb::State;

namespace {

dao::WorkspacePtr newWorkspace()
{
    return dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
}

// A workspace, with one more try from the install folder as current folder.
dao::WorkspacePtr createWorkspaceWithRetry()
{
    try {
        return newWorkspace();
    } catch (const RuntimeError &) {
        QDir::setCurrent(NativePath(GetAppPath()));
    }
    try {
        return newWorkspace();
    } catch (const RuntimeError &) {
        return nullptr;
    }
}

void releaseProject()
{
    State &s = state();
    if (s.projectDB) {
        s.projectDB->Close();
        s.projectDB.reset();
    }
    s.projectFolder.clear();
    s.projectShortFolder.clear();
    s.readOnly = false;
    s.transDepth = 0;
    s.levelRolledBack = false;
    s.failureShown = false;
}

QString projectSubFolder(const char *relative)
{
    const QString folder = state().projectFolder;
    return folder.isEmpty() ? QString() : folder + QLatin1Char('\\') + QLatin1String(relative);
}

QString projectFile(const char *name)
{
    const QString folder = state().projectFolder;
    if (folder.isEmpty() || !IsExistingFolder(NativePath(folder)))
        return QString();
    return folder + QLatin1Char('\\') + QLatin1String(name);
}

RuntimeError projectFileMissing()
{
    return RuntimeError(err::FileNotFound, GetAppTitle(), QStringLiteral("工事データファイルが見つかりません。"));
}

// A failure told through the layer's feedback, or handed to the caller when it asked for it.
void tellOrHand(const RuntimeError &e, std::optional<RuntimeError> *fault)
{
    if (fault)
        *fault = e;
    else if (e.Number == err::FileNotFound)
        dtdb::Feedback().message(e.Description, GetAppTitle(), ui::Icon::Warning);
    else
        ReportRuntimeError(dtdb::Feedback(), e);
}

// What a new project's first use asks of its database: the project record read, and a change
// committed where the file lies.
void useAsNewProject(const dao::DatabasePtr &db)
{
    db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tKOJI"))->Value(0);
    db->ConfirmWritable();
}

bool openProjectDBFile(std::optional<RuntimeError> *fault)
{
    State &s = state();
    const QString path = GetShortPath(GetProjectDBPath());
    const QString native = NativePath(path);
    if (path.isEmpty() || !FileExists(native)) {
        tellOrHand(projectFileMissing(), fault);
        return false;
    }
    // A folder that cannot be written cannot take the journal of any change either: the project
    // is read as the read-only one it is.
    s.readOnly = dao::IsReadOnlyFile(native) || dao::IsReadOnlyFolder(QFileInfo(native).absolutePath());
    if (!s.workspace) {
        // A caller that tells the fault itself (a new project's) must have one to tell, whatever
        // stopped the open.
        if (fault)
            *fault = RuntimeError(err::DatabaseNotInitialized, GetAppTitle(), QStringLiteral("データベースが初期化されていません。"));
        return false;
    }
    try {
        s.projectDB = s.workspace->OpenDatabase(native, false, s.readOnly, QStringLiteral("MS Access;pwd="));
        if (fault)
            useAsNewProject(s.projectDB);
    } catch (const RuntimeError &e) {
        tellOrHand(e, fault);
        return false;
    }
    // A command that also appends to the master lists is decided by the project's commit: its
    // records name the files just copied in, while a candidate name may follow a moment later.
    s.projectDB->SetCommittedFirst(true);
    return true;
}

// Copies a template over `target`, whole or not at all (what a stopped copy left beside it goes at
// the next opening of the project). A failure is told by its number's text in the common error box
// (a missing template, a file that cannot be written or replaced), as a new project's are.
void copyTemplate(const QString &templatePath, const QString &target)
{
    const QString source = NativePath(templatePath);
    const QString dest = NativePath(target);
    if (!QFile::exists(source))
        throw RuntimeError(err::FileNotFound, GetAppTitle(),
                           QStringLiteral("ファイル「%1」が見つかりません。").arg(DisplayPath(templatePath)));
    if (!dao::ReplaceDatabaseFile(source, dest, false))
        throw RuntimeError(err::PathFileAccess, GetAppTitle(),
                           QStringLiteral("ファイル「%1」を作成できません。フォルダーに書き込めるか、ディスクの空き容量があるか、"
                                          "ほかのプログラムが使用していないか確認してください。").arg(DisplayPath(target)));
    // The install folder's templates are read-only; the project's copy must be writable.
    QFile::setPermissions(dest, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                    | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace

void SetDatabaseHooks(const DatabaseHooks &hooks)
{
    state().hooks = hooks;
}

void InitDatabaseEngine(ui::Feedback &feedback)
{
    ShutdownDatabase();
    State &s = state();
    s.feedback = &feedback;
    // While a change waits for another program's change to the project, the pointer says so.
    dao::DBEngine::setBusyWaitHook([previous = MousePointer::Default](bool waiting) mutable {
        if (waiting) {
            previous = ScreenMousePointer();
            SetScreenMousePointer(MousePointer::Hourglass);
        } else {
            SetScreenMousePointer(previous);
        }
    });
    s.workspace = createWorkspaceWithRetry();
    if (s.hooks.openMasterDB) {
        try {
            s.hooks.openMasterDB(true);
        } catch (const RuntimeError &) {
            // The master module reports its own faults; the program runs on without it.
        }
    }
}

ui::Feedback &DatabaseFeedback() { return dtdb::Feedback(); }

void ShutdownDatabase()
{
    State &s = state();
    if (s.hooks.closeMasterDB) {
        Ignoring([&] {
            s.hooks.closeMasterDB();
        });
    }
    ResetDatabaseGlobals();
    delete s.inetUpdate;
    s.inetUpdate = nullptr;
}

dao::WorkspacePtr GetWorkspace()
{
    return state().workspace;
}

dao::DatabasePtr GetProjectDB()
{
    return state().projectDB;
}

QString GetProjectFolder()
{
    return state().projectFolder;
}

QString GetProjectShortFolder()
{
    return state().projectShortFolder;
}

bool IsProjectReadOnly()
{
    return state().readOnly;
}

namespace {

bool openProjectDB(const QString &folder, std::optional<RuntimeError> *fault)
{
    CloseProjectDB();
    State &s = state();
    const QString f = RemoveTrailingBackslash(folder);
    if (f.isEmpty() || !IsExistingFolder(NativePath(f + QLatin1Char('\\'))) || !FileExists(NativePath(f + QStringLiteral("\\index.dt")))) {
        if (fault)
            *fault = projectFileMissing();
        return false;
    }
    s.projectFolder = f;
    s.projectShortFolder = GetShortPath(f);
    if (!openProjectDBFile(fault)) {
        // Nothing is open, so the folder of the failed attempt must not stay behind either.
        releaseProject();
        return false;
    }
    RemoveAbandonedProjectWork(NativePath(f));
    // The upgrade shows its own faults; the project opens whatever layout it reached.
    Ignoring([&] {
        if (s.hooks.upgradeProjectDB)
            s.hooks.upgradeProjectDB(s.projectDB, s.workspace, dtdb::Feedback());
        else
            UpgradeProjectDB(s.projectDB, s.workspace, dtdb::Feedback());
    });
    ReadOptionRecord();
    s.standardTypes = ReadStandardTypes(s.projectDB);
    NormalizeStandardTypes();
    EnsureDesignWorkFile();
    return true;
}

} // namespace

bool OpenProjectDB(const QString &folder)
{
    return openProjectDB(folder, nullptr);
}

bool OpenProjectDB(const QString &folder, std::optional<RuntimeError> &fault)
{
    fault.reset();
    return openProjectDB(folder, &fault);
}

std::optional<RuntimeError> TryProjectDB(const QString &folder)
{
    const QString native = NativePath(RemoveTrailingBackslash(folder) + QStringLiteral("\\index.dt"));
    if (!FileExists(native))
        return projectFileMissing();
    try {
        const dao::WorkspacePtr ws = newWorkspace();
        const dao::DatabasePtr db = ws->OpenDatabase(native, false, false, QStringLiteral("MS Access;pwd="));
        useAsNewProject(db);
        db->Close();
        ws->Close();
    } catch (const RuntimeError &e) {
        return e;
    }
    return std::nullopt;
}

void RemoveAbandonedProjectWork(const QString &nativeFolder)
{
    fs::RemoveAbandonedSaves(nativeFolder);
    fs::RemoveAbandonedStages(nativeFolder, [](const QString &item) { return shell::MoveToTrash(item); });
}

void CloseProjectDB()
{
    State &s = state();
    if (!s.projectDB)
        return;
    // A level still open belongs to a command that never committed it (or whose commit failed):
    // what it holds was never reported as saved, and is not saved now.
    dtdb::RollbackOpenLevels();
    Ignoring([&] {
        WriteOptionRecord();
        WriteStandardTypes(s.projectDB, s.standardTypes);
    });
    releaseProject();
}

bool CreateProjectDB(const QString &folder)
{
    const QString f = RemoveTrailingBackslash(folder);
    try {
        if (!CreateFolderPath(NativePath(f)))
            throw RuntimeError(err::PathNotFound, GetAppTitle(),
                               QStringLiteral("フォルダー「%1」を作成できません。書き込みできる場所か確認してください。").arg(DisplayPath(f)));
        const QString app = GetAppPath();
        const QString indexPath = f + QStringLiteral("\\index.dt");
        const QString photoPath = f + QStringLiteral("\\photo.dt");
        copyTemplate(app + QStringLiteral("\\index.tpl"), indexPath);
        copyTemplate(app + QStringLiteral("\\photo.tpl"), photoPath);
        const QDateTime now = QDateTime::currentDateTime();
        SetFileTimes(NativePath(indexPath), now, now, now);
        SetFileTimes(NativePath(photoPath), now, now, now);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    return true;
}

bool CreateDesignWorkFile(const QString &folder)
{
    const QString target = RemoveTrailingBackslash(folder) + QStringLiteral("\\design.dt");
    if (FileExists(NativePath(target)))
        return true;
    try {
        copyTemplate(GetAppPath() + QStringLiteral("\\design.tpl"), target);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    return true;
}

namespace {

bool isDesignWorkProject(const StandardTypes &types)
{
    const GuidelineFamily family = Guideline(types).Family();
    return family == GuidelineFamily::Design2 || family == GuidelineFamily::Design3;
}

} // namespace

bool EnsureDesignWorkFile()
{
    State &s = state();
    if (!s.projectDB || s.readOnly || !isDesignWorkProject(s.standardTypes))
        return true;
    if (!CreateDesignWorkFile(s.projectFolder))
        return false;
    try {
        // A workspace of its own: the file must not join a transaction of the project's workspace.
        const dao::WorkspacePtr ws = newWorkspace();
        const dao::DatabasePtr db = ws->OpenDatabase(NativePath(s.projectFolder + QStringLiteral("\\design.dt")), false, false);
        WriteStandardTypes(db, s.standardTypes);
        db->Close();
        ws->Close();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    return true;
}

QString GetInfoDataFile()
{
    const State &s = state();
    if (s.projectDB && isDesignWorkProject(s.standardTypes)) {
        const QString design = projectFile("design.dt");
        if (!design.isEmpty())
            return design;
    }
    return projectFile("index.dt");
}

QString GetProjectDBPath() { return projectFile("index.dt"); }
QString GetPhotoDBPath() { return projectFile("photo.dt"); }

QString GetDrawingSFolder() { return projectSubFolder("DRAWINGS"); }
QString GetSpecFolder() { return projectSubFolder("DRAWINGS\\SPEC"); }
QString GetMeetFolder() { return projectSubFolder("MEET"); }
QString GetMeetOrgFolder() { return projectSubFolder("MEET\\ORG"); }
QString GetPlanFolder() { return projectSubFolder("PLAN"); }
QString GetPlanOrgFolder() { return projectSubFolder("PLAN\\ORG"); }
QString GetDrawingFFolder() { return projectSubFolder("DRAWINGF"); }
QString GetPhotoFolder() { return projectSubFolder("PHOTO"); }
QString GetPhotoPicFolder() { return projectSubFolder("PHOTO\\PIC"); }
QString GetPhotoDraFolder() { return projectSubFolder("PHOTO\\DRA"); }
QString GetPhotoFigFolder() { return projectSubFolder("PHOTO\\FIG"); }
QString GetOthrsFolder() { return projectSubFolder("OTHRS"); }
QString GetOthrsOrgFolder() { return projectSubFolder("OTHRS\\ORG"); }
QString GetFacilityFolder() { return projectSubFolder("FACILITY"); }
QString GetFacilityOrgFolder() { return projectSubFolder("FACILITY\\ORG"); }
QString GetBuildPlanFolder() { return projectSubFolder("B_PLAN"); }
QString GetBuildPlanOrgFolder() { return projectSubFolder("B_PLAN\\ORG"); }
QString GetBuildScheduleFolder() { return projectSubFolder("B_SCHEDULE"); }
QString GetBuildScheduleOrgFolder() { return projectSubFolder("B_SCHEDULE\\ORG"); }
QString GetBuildMeetFolder() { return projectSubFolder("B_MEET"); }
QString GetBuildMeetOrgFolder() { return projectSubFolder("B_MEET\\ORG"); }
QString GetBuildMaterialFolder() { return projectSubFolder("B_MATERIAL"); }
QString GetBuildMaterialOrgFolder() { return projectSubFolder("B_MATERIAL\\ORG"); }
QString GetBuildProcessFolder() { return projectSubFolder("B_PROCESS"); }
QString GetBuildProcessOrgFolder() { return projectSubFolder("B_PROCESS\\ORG"); }
QString GetBuildInspectFolder() { return projectSubFolder("B_INSPECT"); }
QString GetBuildInspectOrgFolder() { return projectSubFolder("B_INSPECT\\ORG"); }
QString GetBuildSalvageFolder() { return projectSubFolder("B_SALVAGE"); }
QString GetBuildSalvageOrgFolder() { return projectSubFolder("B_SALVAGE\\ORG"); }
QString GetBuildMaintFolder() { return projectSubFolder("B_MAINT"); }
QString GetBuildMaintOrgFolder() { return projectSubFolder("B_MAINT\\ORG"); }
QString GetBuildOthrsFolder() { return projectSubFolder("B_OTHRS"); }
QString GetBuildOthrsOrgFolder() { return projectSubFolder("B_OTHRS\\ORG"); }
QString GetBuildDrawfFolder() { return projectSubFolder("B_DRAWF"); }
QString GetBuildDrawfOrgFolder() { return projectSubFolder("B_DRAWF\\ORG"); }

bool BeginDBWrite() { return false; }
bool EndDBWrite() { return false; }

QObject *GetInetUpdate()
{
    State &s = state();
    if (!s.inetUpdate && s.hooks.createInetUpdate) {
        try {
            s.inetUpdate = s.hooks.createInetUpdate();
        } catch (const RuntimeError &) {
            s.inetUpdate = nullptr;
        }
    }
    return s.inetUpdate;
}

void ResetDatabaseGlobals()
{
    State &s = state();
    // Released without commit: levels still open are dropped with the workspace.
    releaseProject();
    if (s.workspace) {
        s.workspace->Close();
        s.workspace.reset();
    }
    if (s.hooks.closeSoftInfoDB) {
        Ignoring([&] {
            s.hooks.closeSoftInfoDB();
        });
    }
}

void CreateDaoWorkspace(ui::Feedback &feedback)
{
    ResetDatabaseGlobals();
    state().feedback = &feedback;
    state().workspace = createWorkspaceWithRetry();
}

} // namespace dt
