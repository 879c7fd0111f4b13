// How the civil 03 construction-information window follows a large record: opening the window (the
// record read, every page and grid filled) and saving it by OK (every table rewritten in one
// transaction), on a project with n routes (each with two river codes, two bank codes, two stations
// and two distance markers), 4n addresses and 4n work types. Target at n = 50: each under 0.3 s.
// The small size (n = 5) runs with the tests.
#include "common/mdlAppCommon.h"
#include "database/mdlUpgradeProjectDB.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "support/BenchMain.h"

#include <QElapsedTimer>
#include <QTabBar>
#include <QTableWidget>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

// Set by main before the benchmarks run, because makeProject creates its folders under it.
QString g_home;

// A project of the size, made from the shipped template and upgraded as opening it upgrades it.
QString makeProject(int routes)
{
    const QString path = test::NewFolder(g_home, QStringLiteral("koji")) + QStringLiteral("/index.dt");
    // QFile::copy does not overwrite, so each project needs a folder with no index.dt in it yet.
    QFile::copy(GetAppPath() + QStringLiteral("/index.tpl"), path);
    // QFile::copy carries over the template's permissions, and a read-only template would give a
    // database that refuses the inserts below.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
    const dao::DatabasePtr db = ws->OpenDatabase(path, false, false);
    StandardTypes standards{};
    // Written before the upgrade, and the same 6 that both benchmarks pass to setRuleType.
    standards[standard::IndexC] = 6;
    WriteStandardTypes(db, standards);
    ui::LogFeedback quiet;
    UpgradeProjectDB(db, ws, quiet);
    // One transaction around all the inserts, so that the rows are not each committed on their
    // own.
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName, KojiBegin, KojiEnd) VALUES (?, ?, ?)"),
                {QStringLiteral("大きな工事"), QStringLiteral("20240401"), QStringLiteral("20250331")});
    // Running id of the route detail rows. It goes on across routes, as RosenID alone ties a row
    // to its route: g = 2 * (r - 1) + v, so route 3 has rows 5 and 6, and 50 routes end at 100.
    // The four detail tables use the same g, one row each per step.
    int g = 0;
    for (int r = 1; r <= routes; ++r) {
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (?, ?, '1', ?)"),
                    {r, QStringLiteral("路線%1").arg(r), r});
        for (int v = 1; v <= 2; ++v) {
            ++g;
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KASENCODE (KasenCodeID, RosenID, KasenCode, vno) VALUES (?, ?, ?, ?)"),
                        {g, r, QStringLiteral("86030400%1").arg(v, 2, 10, QLatin1Char('0')), v});
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_LRCODE (LRCodeID, RosenID, LRCode, vno) VALUES (?, ?, ?, ?)"),
                        {g, r, QStringLiteral("0%1").arg(v), v});
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_SOKUTEN (PlacePID, RosenID, PlacePSn, PlacePSm, PlacePEn, PlacePEm, vno) "
                                       "VALUES (?, ?, '0012', '005', '0013', '020', ?)"),
                        {g, r, v});
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KYORIHYO (PlaceMID, RosenID, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm, vno) "
                                       "VALUES (?, ?, '012', '005', '013', '020', ?)"),
                        {g, r, v});
        }
    }
    for (int i = 1; i <= 4 * routes; ++i) {
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (id, AddrCode, Addr, vno) VALUES (?, ?, ?, ?)"),
                    {i, QStringLiteral("13104"), QStringLiteral("東京都新宿区%1丁目").arg(i), i});
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (id, Kosyu, Koho, vno) VALUES (?, ?, ?, ?)"),
                    {i, QStringLiteral("舗装工%1").arg(i), QStringLiteral("アスファルト舗装工"), i});
    }
    ws->CommitTrans();
    // Closed here because the callers open the same file again through OpenInfoProject.
    db->Close();
    ws->Close();
    return path;
}

// Holds the databases open for one benchmark run. Declare it before any form, so that the form is
// destroyed first, while they are still open.
struct OpenProject
{
    explicit OpenProject(const QString &path)
    {
        CreateInfoWorkspace();
        OpenInfoProject(path);
        OpenKojiMasterDB(true);
        OpenCorinsCodeDB(true);
    }
    ~OpenProject() { CloseInfoDatabases(); }
};

void OpenWindow(benchmark::State &state)
{
    const int routes = int(state.range(0));
    const QString path = makeProject(routes);
    OpenProject project(path);
    for (auto _ : state) {
        // The clock covers the form's construction and setRuleType. The check below and the form's
        // destruction fall after SetIterationTime and are not counted.
        QElapsedTimer clock;
        clock.start();
        frmKojiInfoC3 form;
        form.setRuleType(6);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Guards against timing a window that filled only partly: with 50 routes it must show 50
        // route tabs and 200 address rows.
        if (form.routePage->tabRosenInfo->count() != routes || form.vfaKojiAddress->rowCount() != 4 * routes) {
            state.SkipWithError("the window does not show the whole record");
            return;
        }
    }
}
// No iteration count is fixed, so the library may call the function again with more iterations,
// and each call makes its own project first.
BENCHMARK(OpenWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(5)->Arg(50);

void SaveWindow(benchmark::State &state)
{
    const int routes = int(state.range(0));
    const QString path = makeProject(routes);
    OpenProject project(path);
    // One form serves all iterations and is opened outside the timing. Nothing is edited between
    // saves, so each pass saves the same content.
    frmKojiInfoC3 form;
    form.setRuleType(6);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        form.FinishKojiInfoSave();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Read after the clock has stopped; false is taken as a failed save and ends the run.
        if (!form.Edit()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(SaveWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(5)->Arg(50);

} // namespace

int main(int argc, char **argv)
{
    // Built before g_home is read, as it supplies the home folder.
    test::BenchMain bench(argc, argv, test::BenchNeeds::Engine);
    g_home = bench.Home();
    return bench.Run();
}
