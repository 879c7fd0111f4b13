// Temporary home, install folder and engine for the benchmark programs.
#include "support/BenchEnv.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace dt::test {

struct BenchEnv::Quiet : ui::Answerer
{
    ui::Answer message(QWidget *, const ui::MessageRequest &request) override
    {
        fprintf(stderr, "message during the benchmark: %s\n", qPrintable(request.text));
        return ui::Answer::Ok;
    }
    // File dialogs get a default answer at once, so that no benchmark waits for a choice.
    ui::FileAnswer file(QWidget *, const ui::FileRequest &) override { return {}; }
};

BenchEnv::BenchEnv() : quiet_(std::make_unique<Quiet>())
{
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home_.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    // A platform already chosen in the environment is kept; without one the programs run with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registry::SetFolder(home_.path() + QStringLiteral("/registry"));
    // The seam gets a bare pointer and this object keeps ownership, which is why the destructor
    // withdraws it before quiet_ is destroyed.
    ui::setAnswerer(quiet_.get());
}

BenchEnv::~BenchEnv()
{
    // The engine is shut down in the destructor's body, while the temporary home still exists; the
    // members, and the folder with them, go only afterwards.
    ShutdownDatabase();
    ui::setAnswerer(nullptr);
}

void BenchEnv::StartEngine()
{
    // A program in build/bin gets build/app here, the ".." being resolved by cleanPath.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"),
                    QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../app")));
    detail::ResetAppIdentityCaches();
    DatabaseHooks hooks;
    // The hooks are filled first, completed with the project upgrade, and handed over before the
    // engine starts.
    InstallMasterDatabaseHooks(hooks);
    hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback) { return UpgradeProjectDB(db, ws, feedback); };
    SetDatabaseHooks(hooks);
    InitDatabaseEngine(ui::Seam());
}

} // namespace dt::test
