// How fast a building photo folder of 1,000, 2,000, 5,000 or 10,000 photos is counted and read: the
// usual delivery, every photo with its information file and without a reference drawing, all in one
// classification folder. The count is what the photo wizard's target page takes for the space the
// reading needs; the reading is the photo import driver making a new project of the folder, done once
// its files are on the disk. Each runs right after `cp -r` of the same folder put on the disk (a flush
// of the file system) in the same run. Targets: each doubling of the photos costs at most 2.2 times;
// at 10,000 photos the reading takes at most twice the copy and the count at most half of it. Runs in
// a temporary home with the built install folder.
#include "common/Guideline.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"
#include "xmlxc/photo/ImportPHOTOB1.h"
#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/photo/BuildingPhotoFolder.h"
#include "xmlxc/photo/ImportUnitP.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

QString g_home;
int g_photos = 0; // the photos of the folder made last
QString g_root;

QString newFolder(const QString &hint) { return test::NewFolder(g_home, hint); }

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The folder of `photos` photos, made once per size; empty when made.
QString makeFolder(int photos)
{
    if (g_photos == photos)
        return QString();
    g_photos = 0;
    if (!g_root.isEmpty())
        QDir(QFileInfo(g_root).path()).removeRecursively();
    g_root = newFolder(QStringLiteral("delivery")) + QStringLiteral("/本館改修工事");
    const QString folder = g_root + QStringLiteral("/仮設工事");
    QDir().mkpath(folder);
    if (!writeFile(g_root + QStringLiteral("/工事情報.TXT"), codepage::ToCP932(QStringLiteral("工事番号\tB-01\r\n工事名称\t本館改修工事\r\n"))))
        return QStringLiteral("the project file could not be written");
    const QByteArray photo = test::NoisyJpeg(7);
    for (int n = 1; n <= photos; ++n) {
        const QString stem = folder + QStringLiteral("/IMG_%1").arg(n, 5, 10, QLatin1Char('0'));
        const QString info = QStringLiteral("写真タイトル\t足場組立状況 %1\r\n撮影箇所\t北面\r\n撮影年月日\t2024/05/%2\r\n").arg(n).arg(1 + n % 28);
        if (!writeFile(stem + QStringLiteral(".JPG"), photo) || !writeFile(stem + QStringLiteral(".TXT"), codepage::ToCP932(info)))
            return QStringLiteral("the folder could not be written");
    }
    test::SettleOnDisk(g_root);
    g_photos = photos;
    return QString();
}

double copyWithCp() { return test::TimeCpAndSync({QStringLiteral("-r"), g_root}, newFolder(QStringLiteral("cp"))); }

double countFiles(QString &error)
{
    QElapsedTimer timer;
    timer.start();
    ImportPHOTOB1 lister(ui::Seam());
    lister.setImportFolder(g_root);
    const qsizetype files = lister.FilesToCopy().size();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (files != g_photos)
        error = QStringLiteral("%1 files counted of %2 photos").arg(files).arg(g_photos);
    return error.isEmpty() ? ms : -1;
}

double readFolder(QString &error)
{
    const QString target = newFolder(QStringLiteral("read")) + QStringLiteral("/本館改修工事");
    test::QuietOwner owner;
    // The building reading asks for no medium and copies nothing through the prompts.
    test::QuietPrompts prompts(DiskPromptAnswer::Cancel);
    ImportUnitP unit(owner, prompts, ui::Seam());
    StandardTypes standards{};
    standards[standard::IndexC] = 12;
    standards[standard::Photo] = 7;
    unit.setImportStandardTypes(standards);
    unit.setMediaDir(g_root);
    unit.setSaveFolder(target);
    unit.setReadType(2);
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.Import();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int read = QDir(target + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files).size();
    if (!ok || read != g_photos)
        error = QStringLiteral("%1 photos read of %2%3").arg(read).arg(g_photos).arg(
            unit.ErrorLogs().Count() > 0 ? QStringLiteral(": ") + unit.ErrorLogs().Item(1)->ErrCustomMessage() : QString());
    QDir(QFileInfo(target).path()).removeRecursively();
    test::SettleOnDisk(g_home);
    return error.isEmpty() ? ms : -1;
}

// "ratio" is the work's time over the copy's (cp_ms), summed over the iterations; "us_per_photo" the
// work's time per photo, which stays flat while the cost grows in step with the folder.
void run(benchmark::State &state, double (*work)(QString &))
{
    if (const QString error = makeFolder(int(state.range(0))); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const double total = test::RunAgainstCp(state, copyWithCp, work);
    state.counters["us_per_photo"] = benchmark::Counter(total * 1000 / g_photos, benchmark::Counter::kAvgIterations);
}

void CountAgainstCp(benchmark::State &state) { run(state, countFiles); }
void ReadAgainstCp(benchmark::State &state) { run(state, readFolder); }

// Both at one size before the next, so that each folder is made once. The count takes a few hundredths
// of the copy: more runs of it even out what the machine does meanwhile.
void registerAll()
{
    for (int photos : {1000, 2000, 5000, 10000}) {
        benchmark::RegisterBenchmark("CountAgainstCp", CountAgainstCp)->Arg(photos)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
        benchmark::RegisterBenchmark("ReadAgainstCp", ReadAgainstCp)->Arg(photos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    registerAll();
    return bench.Run();
}
