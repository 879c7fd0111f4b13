// How fast a walk finds 1,000 to 10,000 files named in upper case on a disc that shows them in lower
// case, as the check and the import look them up: the files in ten sub-folders in turn, so that the
// walk goes from folder to folder for each file. Each run is paired with the same walk over the names
// as they are on the disc ("listed_ms"): target at most 1.5 times that, and at most 2.2 times for each
// doubling of the files. Once with the kernel's watch keeping the listings (a local disc), once with
// the folders' stamps alone on a clock of two-second ticks (a network share or FAT volume, through the
// file layer's test seam).
#include "common/basFileIO.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/FsInternal.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

QString g_home;
constexpr int kSubFolders = 10;

QString subFolderOf(int i) { return QStringLiteral("SUB%1").arg(i % kSubFolders, 2, 10, QLatin1Char('0')); }
QString fileOf(int i) { return QStringLiteral("D%1Z.P21").arg(i, 5, 10, QLatin1Char('0')); }

// A medium of n files in ten sub-folders, every name in lower case; made once for each size.
QString makeMedium(int files)
{
    const QString medium = g_home + QStringLiteral("/medium-%1").arg(files);
    if (QFileInfo::exists(medium))
        return medium;
    for (int f = 0; f < kSubFolders; ++f)
        QDir().mkpath(medium + QStringLiteral("/drawingf/") + subFolderOf(f).toLower());
    for (int i = 0; i < files; ++i) {
        QFile file(medium + QStringLiteral("/drawingf/") + subFolderOf(i).toLower() + u'/' + fileOf(i).toLower());
        if (!file.open(QIODevice::WriteOnly))
            return QString();
    }
    return medium;
}

// One walk: every file looked up as its list names it (`upper`) or as the disc spells it; its
// milliseconds, or a negative number with the reason.
double walk(const QString &medium, int files, bool upper, QString &error)
{
    QElapsedTimer timer;
    timer.start();
    const fs::ListingWalk listings;
    int found = 0;
    for (int i = 0; i < files; ++i) {
        const QString path = upper ? medium + QStringLiteral("/DRAWINGF/") + subFolderOf(i) + u'/' + fileOf(i)
                                   : medium + QStringLiteral("/drawingf/") + subFolderOf(i).toLower() + u'/' + fileOf(i).toLower();
        found += FileExists(path) ? 1 : 0;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (found != files) {
        error = QStringLiteral("the walk found %1 of %2 files").arg(found).arg(files);
        return -1;
    }
    return ms;
}

void lookUp(benchmark::State &state, bool coarseClock)
{
    const int files = int(state.range(0));
    const QString medium = makeMedium(files);
    if (medium.isEmpty()) {
        state.SkipWithError("the medium could not be written");
        return;
    }
    if (coarseClock) {
        // Every folder's times a minute old and in whole two seconds; no watch trusted.
        fs::detail::ForceUnwatched(true);
        const qint64 now = fs::FileStamp::Now();
        fs::detail::SetStampSeam([now](const QString &, fs::FileStamp &stamp) {
            constexpr qint64 tick = fs::FileStamp::kCoarsestTickNs;
            stamp.modified = stamp.changed = (now - 60 * tick) / tick * tick;
        });
    }
    test::RunAgainst(
        state, "listed_ms", [&](QString &e) { return walk(medium, files, false, e); },
        [&](QString &e) { return walk(medium, files, true, e); });
    fs::detail::SetStampSeam({});
    fs::detail::ForceUnwatched(false);
    state.counters["files"] = files;
}

void LookUpInAnotherCase(benchmark::State &state) { lookUp(state, false); }
BENCHMARK(LookUpInAnotherCase)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();

void LookUpInAnotherCaseOnACoarseClock(benchmark::State &state) { lookUp(state, true); }
BENCHMARK(LookUpInAnotherCaseOnACoarseClock)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv, test::BenchNeeds::CoreOnly);
    g_home = bench.Home();
    return bench.Run();
}
