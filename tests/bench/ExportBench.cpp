// How fast the export builds its largest files: a project of 500 completion drawings (each added as
// the add-files command adds it, with a small ".TIF" companion) and 2,000 photos in 20 folders, a
// quarter of them with a reference drawing and every photo with notes, as the photo database holds
// them. Measured is the XML alone: DRAWINGF.XML and PHOTO.XML built, the photos placed on media and
// both files saved. Runs in a temporary home with the built install folder.
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "support/BenchDelivery.h"
#include "support/BenchMain.h"
#include "xmlxc/export/ExportDRAWING03.h"
#include "xmlxc/export/ExportPHOTO03.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kDrawings = 500;
constexpr int kFolders = 20;
constexpr int kPhotos = 2000;

QString g_home;
QString g_project;
QString g_error;

void makeProject()
{
    g_project = g_home + QStringLiteral("/project");
    g_error = test::MakeDeliveryProject(g_project, g_home + QStringLiteral("/sources"), {kDrawings, kPhotos, kFolders});
}

// Both files built and saved; the milliseconds, or a negative number with the reason in g_error.
double buildDeliveryXml()
{
    const QString out = g_home + QStringLiteral("/out");
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();

    ExportDRAWING03 drawings;
    drawings.setStandardType(5);
    drawings.setTypeFinish(true);
    drawings.setDatabaseFile(GetProjectDBPath());
    if (!drawings.CreateXMLDoc() || !drawings.SaveXMLDoc(out + QStringLiteral("/DRAWINGF.XML"))) {
        g_error = QStringLiteral("DRAWINGF.XML was not written");
        return -1;
    }
    ExportPHOTO03 photos;
    photos.setStandardType(9);
    photos.setDatabaseFile(GetPhotoDBPath());
    if (!photos.CreateXMLDoc() || !photos.UpdateXMLMediaNo() || !photos.SaveXMLDoc(out + QStringLiteral("/PHOTO.XML"))) {
        g_error = QStringLiteral("PHOTO.XML was not written");
        return -1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (drawings.Files().Count() != 2 * kDrawings || photos.Files().Count() != kPhotos + kPhotos / 4) {
        g_error = QStringLiteral("the files do not list every drawing and photo: %1 drawing files, %2 photo files")
                      .arg(drawings.Files().Count())
                      .arg(photos.Files().Count());
        return -1;
    }
    return ms;
}

void BuildDeliveryXml(benchmark::State &state)
{
    if (!g_error.isEmpty()) {
        state.SkipWithError(g_error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const double ms = buildDeliveryXml();
        if (ms < 0) {
            state.SkipWithError(g_error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BuildDeliveryXml)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    makeProject();

    const int exitCode = bench.Run();
    CloseProjectDB();
    return exitCode;
}
