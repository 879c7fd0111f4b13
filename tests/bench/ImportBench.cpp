// How fast a delivery is read into a new project: the export of a project of 2,000, 5,000 or 20,000
// photos (every fourth with a reference drawing) and a tenth as many completion drawings (each with a
// small ".TIF" image), imported by the civil driver (the management files read into index.dt and
// photo.dt, every file copied under its project name and put on the disk), against `cp -r` of the
// same delivery put on the disk (`cp -r` and a flush of the file system, as the import is done only
// once its files are on the disk) in the same run, each import right after its copy. Targets: 2,000
// photos at most 1.3 times the copy, 20,000 at most 1.1 times. The same deliveries and deliveries of
// 1,000 to 10,000 drawings alone are also imported with every name read in lower case (a disc in ISO
// 9660 without extensions, as Linux shows it), beside the same import with the names as listed:
// targets at most 1.5 times that, and at most 2.2 times for each doubling of the delivery. Runs in a
// temporary home with the built install folder.
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchDelivery.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"
#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportUnitC.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kFolders = 20;
constexpr int kPhotosPerDrawing = 10;

QString g_home;
test::DeliveryContents g_contents; // of the delivery made last
QString g_delivery, g_lowerDelivery;

QString newFolder(const QString &hint)
{
    return test::NewFolder(g_home, hint);
}

// The delivery of a project of `drawings` completion drawings and `photos` photos, made once per
// size; empty when made.
QString makeDelivery(int drawings, int photos)
{
    if (g_contents.drawings == drawings && g_contents.photos == photos)
        return QString();
    g_contents = {};
    for (QString *made : {&g_delivery, &g_lowerDelivery}) {
        if (!made->isEmpty())
            QDir(*made).removeRecursively();
        made->clear();
    }
    const QString project = newFolder(QStringLiteral("project"));
    const test::DeliveryContents contents{drawings, photos, kFolders, 5};
    QString error = test::MakeDeliveryProject(project, newFolder(QStringLiteral("sources")), contents);
    if (error.isEmpty()) {
        g_delivery = newFolder(QStringLiteral("delivery"));
        error = test::ExportDelivery(project, g_delivery);
    }
    CloseProjectDB();
    QDir(project).removeRecursively();
    if (error.isEmpty())
        g_contents = contents;
    return error;
}

// The copy of the delivery made last with every name in lower case, made once; empty when made.
QString makeLowerCaseDelivery()
{
    if (!g_lowerDelivery.isEmpty())
        return QString();
    const QString lower = g_home + QStringLiteral("/lower-") + QFileInfo(g_delivery).fileName();
    const QString error = test::CopyInLowerCase(g_delivery, lower);
    if (error.isEmpty())
        g_lowerDelivery = lower;
    return error;
}

double copyWithCp()
{
    return test::TimeCpAndSync({QStringLiteral("-r"), g_delivery}, newFolder(QStringLiteral("cp")));
}

// The import of the delivery in `delivery` into a new project: its milliseconds, or a negative
// number with the reason.
double importFrom(const QString &delivery, QString &error)
{
    const QString target = newFolder(QStringLiteral("imported"));
    test::QuietOwner owner;
    // The documents this delivery does not hold are given up without a word; a failed copy stops.
    test::QuietPrompts prompts(DiskPromptAnswer::Ignore);
    ImportUnitC unit(owner, prompts, ui::Seam());
    unit.setMediaDir(delivery);
    unit.setSaveFolder(target);
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.Import();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int expected = g_contents.photos + g_contents.photos / 4 + 2 * g_contents.drawings;
    error = test::ShortOfFiles(ok, target, expected, QStringLiteral("project"),
                               unit.ErrorLogs().Count() > 0 ? unit.ErrorLogs().Item(1)->ErrCustomMessage() : QString());
    QDir(target).removeRecursively();
    test::SettleOnDisk(g_home);
    return error.isEmpty() ? ms : -1;
}

double importDelivery(QString &error)
{
    return importFrom(g_delivery, error);
}

// "ratio" is the import's time over the copy's (cp_ms: cp and the flush), summed over the iterations; "us_per_file" the import's
// time per delivered file, which stays flat while the cost grows in step with the delivery.
void ImportAgainstCp(benchmark::State &state)
{
    if (const QString error = makeDelivery(int(state.range(0)) / kPhotosPerDrawing, int(state.range(0))); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const int files = test::FilesUnder(g_delivery);
    const double importTotal = test::RunAgainstCp(state, copyWithCp, importDelivery);
    state.counters["us_per_file"] = benchmark::Counter(importTotal * 1000 / files, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ImportAgainstCp)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A delivery of `drawings` completion drawings and `photos` photos read with every name in lower
// case, each import right after the import of the same delivery with its names as listed
// ("listed_ms"); "ratio" is the first over the second.
void ImportInLowerCase(benchmark::State &state)
{
    QString error = makeDelivery(int(state.range(0)), int(state.range(1)));
    if (error.isEmpty())
        error = makeLowerCaseDelivery();
    if (!error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    test::RunAgainst(state, "listed_ms", importDelivery, [](QString &failure) { return importFrom(g_lowerDelivery, failure); });
    state.counters["files"] = test::FilesUnder(g_delivery);
}
BENCHMARK(ImportInLowerCase)
    ->ArgNames({"drawings", "photos"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({2000, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    return bench.Run();
}
