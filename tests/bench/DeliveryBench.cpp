// How fast a delivery is written into a folder: a project of 200 plan records with 110 small
// original files each (22,000 files) exported by the civil driver (its XML built, every file copied
// under its delivery name, the file list written), against `cp -r` of the same files in the same
// run. Runs in a temporary home with the built install folder.
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "support/BenchEnv.h"
#include "xmlxc/export/XMLExportUnitC.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kRecords = 200;
constexpr int kFilesPerRecord = 110;
constexpr int kFileBytes = 4096;

QString g_home;
QString g_project;

QString newFolder(const char *hint)
{
    static int n = 0;
    const QString folder = g_home + QStringLiteral("/%1-%2").arg(QLatin1String(hint)).arg(++n);
    QDir().mkpath(folder);
    return folder;
}

// The project: its records in one transaction, its files in PLAN\ORG.
bool makeProject()
{
    g_project = newFolder("project");
    if (!CreateProjectDB(g_project) || !OpenProjectDB(g_project))
        return false;
    StandardTypes types = GetStandardTypes();
    types[standard::IndexC] = 6;
    SetStandardTypes(types);
    const dao::DatabasePtr db = GetProjectDB();
    const QString org = g_project + QStringLiteral("/PLAN/ORG/");
    QDir().mkpath(org);
    QByteArray bytes(kFileBytes, 'p');
    db->Execute(QStringLiteral("BEGIN"));
    int id = 0;
    for (int r = 1; r <= kRecords; ++r) {
        db->Execute(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (?, ?, ?, ?)"),
                    {r, QString::number(r), QStringLiteral("計画%1").arg(r), r});
        for (int f = 1; f <= kFilesPerRecord; ++f) {
            const QString name = QStringLiteral("plan%1-%2.pdf").arg(r).arg(f);
            db->Execute(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (?, ?, ?, ?)"), {++id, r, name, f});
            QFile file(org + name);
            file.open(QIODevice::WriteOnly);
            bytes[0] = char('0' + id % 10);
            file.write(bytes);
        }
    }
    db->Execute(QStringLiteral("COMMIT"));
    CloseProjectDB();
    return true;
}

double copyWithCp()
{
    const QString target = newFolder("cp");
    QProcess cp;
    QElapsedTimer timer;
    timer.start();
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), g_project + QStringLiteral("/PLAN"), target});
    cp.waitForFinished(-1);
    const double ms = timer.nsecsElapsed() / 1e6;
    QDir(target).removeRecursively();
    return cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0 ? ms : -1;
}

double exportProject(QString &error)
{
    const QString target = newFolder("delivery");
    ExportUnitC unit;
    unit.setKojiFolder(g_project);
    unit.setSaveFolder(target);
    unit.setExportPlan(true);
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.ExportXML();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int files = QDir(target + QStringLiteral("/PLAN/ORG")).entryList(QDir::Files).size();
    if (!ok || files != kRecords * kFilesPerRecord)
        error = QStringLiteral("the delivery does not hold every file (%1)").arg(files);
    QDir(target).removeRecursively();
    return error.isEmpty() ? ms : -1;
}

// Each export right after its `cp`, under the same load: "ratio" is the export's time over cp's.
void ExportAgainstCp(benchmark::State &state)
{
    double cpTotal = 0, exportTotal = 0;
    for (auto _ : state) {
        const double cp = copyWithCp();
        QString error;
        const double ex = cp < 0 ? -1 : exportProject(error);
        if (cp < 0 || ex < 0) {
            state.SkipWithError(cp < 0 ? "cp failed" : error.toUtf8().constData());
            break;
        }
        cpTotal += cp;
        exportTotal += ex;
        state.SetIterationTime(ex / 1000);
    }
    state.counters["cp_ms"] = benchmark::Counter(cpTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = cpTotal > 0 ? exportTotal / cpTotal : 0;
}
BENCHMARK(ExportAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchEnv env;
    g_home = env.Home();
    QApplication app(argc, argv);
    env.StartEngine();
    if (!makeProject())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
