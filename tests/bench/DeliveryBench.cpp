// How fast a delivery is written into a folder: a project of 2,000 completion drawings (each with a
// small ".TIF" image) and 2,000, 5,000 or 20,000 photos (every fourth with a reference drawing),
// exported by the civil driver (its XML built, the photos placed, every file copied under its
// delivery name, the file list written), against `cp -r` of the same folders in the same run, each
// export right after its copy. Runs in a temporary home with the built install folder.
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchDelivery.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"
#include "support/BenchProject.h"
#include "xmlxc/export/XMLExportUnitC.h"

#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kDrawings = 2000;
constexpr int kFolders = 20;

QString g_home;
int g_photos = 0; // the photos of the open project
QString g_project;
long g_exportFaults = -1; // the fresh pages the first export of a benchmark run took

QString newFolder(const QString &hint)
{
    return test::NewFolder(g_home, hint);
}

// The project of `photos` photos, made once and kept open while its benchmark runs; empty when made.
QString openProject(int photos)
{
    if (g_photos == photos)
        return QString();
    CloseProjectDB();
    g_photos = 0;
    g_project = newFolder(QStringLiteral("project"));
    const QString error = test::MakeDeliveryProject(g_project, newFolder(QStringLiteral("sources")), {kDrawings, photos, kFolders});
    if (error.isEmpty())
        g_photos = photos;
    return error;
}

double copyWithCp()
{
    return test::TimeCp({QStringLiteral("-r"), g_project + QStringLiteral("/PHOTO"), g_project + QStringLiteral("/DRAWINGF")},
                        newFolder(QStringLiteral("cp")));
}

double exportProject(QString &error)
{
    const QString target = newFolder(QStringLiteral("delivery"));
    ExportUnitC unit(ui::Seam());
    unit.setKojiFolder(g_project);
    unit.setSaveFolder(target);
    unit.setExportDrawingF(true);
    unit.setExportPhoto(true);
    const long faultsBefore = test::MinorPageFaults();
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.ExportXML();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (g_exportFaults < 0)
        g_exportFaults = test::MinorPageFaults() - faultsBefore;
    // The copied files and each folder's DTD and XML.
    const int expected = g_photos + g_photos / 4 + 2 * kDrawings + 4;
    error = test::ShortOfFiles(ok, target, expected, QStringLiteral("delivery"),
                               unit.ErrorLogs().Count() > 0 ? unit.ErrorLogs().Item(1)->ErrCustomMessage() : QString());
    QDir(target).removeRecursively();
    return error.isEmpty() ? ms : -1;
}

// "ratio" is the export's time over cp's, summed over the iterations. The memory an export takes
// costs time where the process meets it first: "faults" counts the fresh pages of the run's first
// export (in a process that runs one size alone, the first export of the process), "rss_mb" is the
// process's peak.
void ExportAgainstCp(benchmark::State &state)
{
    if (const QString error = openProject(int(state.range(0))); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    g_exportFaults = -1;
    test::RunAgainstCp(state, copyWithCp, exportProject);
    state.counters["faults"] = double(g_exportFaults);
    state.counters["rss_mb"] = test::ReadResidentMemory().peak;
}
BENCHMARK(ExportAgainstCp)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    const int exitCode = bench.Run();
    CloseProjectDB();
    return exitCode;
}
