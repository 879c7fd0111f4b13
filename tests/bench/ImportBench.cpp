// How fast a delivery is read into a new project: the export of a project of 2,000, 5,000 or 20,000
// photos (every fourth with a reference drawing) and a tenth as many completion drawings (each with a
// small ".TIF" image), imported by the civil driver (the management files read into index.dt and
// photo.dt, every file copied under its project name and put on the disk), against `cp -r` of the
// same delivery put on the disk (`cp -r` and a flush of the file system, as the import is done only
// once its files are on the disk) in the same run, each import right after its copy. Targets: 2,000
// photos at most 1.3 times the copy, 20,000 at most 1.1 times. Runs in a temporary home with the
// built install folder.
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchDelivery.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"
#include "xmlxc/import/ImportUnitC.h"

#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kFolders = 20;
constexpr int kPhotosPerDrawing = 10;

QString g_home;
int g_photos = 0; // the photos of the delivery made last
QString g_delivery;

QString newFolder(const QString &hint)
{
    return test::NewFolder(g_home, hint);
}

// The delivery of a project of `photos` photos, made once per size; empty when made.
QString makeDelivery(int photos)
{
    if (g_photos == photos)
        return QString();
    g_photos = 0;
    if (!g_delivery.isEmpty())
        QDir(g_delivery).removeRecursively();
    const QString project = newFolder(QStringLiteral("project"));
    QString error = test::MakeDeliveryProject(project, newFolder(QStringLiteral("sources")),
                                              {photos / kPhotosPerDrawing, photos, kFolders, 5});
    if (error.isEmpty()) {
        g_delivery = newFolder(QStringLiteral("delivery"));
        error = test::ExportDelivery(project, g_delivery);
    }
    CloseProjectDB();
    QDir(project).removeRecursively();
    if (error.isEmpty())
        g_photos = photos;
    return error;
}

struct QuietOwner : IImportOwner
{
    void UpdateProgress(float) override {}
    void UpdateStatus(const QString &, const QString &) override {}
    bool QuestionCancel() override { return false; }
    bool Canceled() const override { return false; }
    void setCanceled(bool) override {}
    void setLogText(const QString &) override {}
};

// The documents this delivery does not hold are given up without a word; a failed copy stops.
struct IgnoringPrompts : IImportPrompts
{
    CopyFailureAnswer CopyFailed(const QString &) override { return CopyFailureAnswer::Stop; }
    bool ConfirmStop(const QString &, const QString &) override { return true; }
    DiskPromptAnswer AskForMedium(const QString &, const QString &) override { return {DiskPromptAnswer::Ignore, QString()}; }
    bool AcceptMismatchedIndex(const QString &) override { return false; }
};

double copyWithCp()
{
    return test::TimeCpAndSync({QStringLiteral("-r"), g_delivery}, newFolder(QStringLiteral("cp")));
}

double importDelivery(QString &error)
{
    const QString target = newFolder(QStringLiteral("imported"));
    QuietOwner owner;
    IgnoringPrompts prompts;
    ImportUnitC unit(owner, prompts, ui::Seam());
    unit.setMediaDir(g_delivery);
    unit.setSaveFolder(target);
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.Import();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int expected = g_photos + g_photos / 4 + 2 * (g_photos / kPhotosPerDrawing);
    error = test::ShortOfFiles(ok, target, expected, QStringLiteral("project"),
                               unit.ErrorLogs().Count() > 0 ? unit.ErrorLogs().Item(1)->ErrCustomMessage() : QString());
    QDir(target).removeRecursively();
    return error.isEmpty() ? ms : -1;
}

// "ratio" is the import's time over the copy's (cp_ms: cp and the flush), summed over the iterations; "us_per_file" the import's
// time per delivered file, which stays flat while the cost grows in step with the delivery.
void ImportAgainstCp(benchmark::State &state)
{
    if (const QString error = makeDelivery(int(state.range(0))); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const int files = test::FilesUnder(g_delivery);
    const double importTotal = test::RunAgainstCp(state, copyWithCp, importDelivery);
    state.counters["us_per_file"] = benchmark::Counter(importTotal * 1000 / files, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ImportAgainstCp)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    return bench.Run();
}
