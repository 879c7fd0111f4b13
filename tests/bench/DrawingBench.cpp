// How fast completion drawings come into a project: 500 drawing files of 1 MB, each with a small
// ".TIF" companion, added as the add-files command adds them (a new drawing row, the copy through
// the temporary name, the companion, the file name and delivery name written), against `cp` of the
// same files into a folder on the same disk. Runs in a temporary home with the built install folder.
#include "categories/mdlRuleDrawing.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "support/BenchEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kFiles = 500;
constexpr int kFileBytes = 1024 * 1024;
constexpr int kCompanionBytes = 32 * 1024;

QString g_home;
QString g_sources;
QStringList g_files; // drawing files and companions, in the order they are added

void makeSources()
{
    g_sources = g_home + QStringLiteral("/sources");
    QDir().mkpath(g_sources);
    QByteArray drawing(kFileBytes, 'd');
    QByteArray image(kCompanionBytes, 't');
    for (int i = 1; i <= kFiles; ++i) {
        const QString base = g_sources + QStringLiteral("/D1PL%1").arg(i, 4, 10, QLatin1Char('0'));
        for (const auto &[ext, bytes] : {std::pair{QStringLiteral(".P21"), &drawing}, std::pair{QStringLiteral(".TIF"), &image}}) {
            QFile f(base + ext);
            f.open(QIODevice::WriteOnly);
            (*bytes)[0] = char('0' + i % 10); // no two files alike
            f.write(*bytes);
            g_files << f.fileName();
        }
    }
}

QString newFolder(const char *hint)
{
    static int n = 0;
    const QString folder = g_home + QStringLiteral("/%1-%2").arg(QLatin1String(hint)).arg(++n);
    QDir().mkpath(folder);
    return folder;
}

void CopyWithCp(benchmark::State &state)
{
    for (auto _ : state) {
        const QString target = newFolder("cp");
        QStringList args = g_files;
        args << target;
        QProcess cp;
        cp.start(QStringLiteral("cp"), args);
        cp.waitForFinished(-1);
        if (cp.exitCode() != 0)
            state.SkipWithError("cp failed");
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void AddDrawingFiles(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString project = newFolder("project");
        if (!CreateProjectDB(project) || !OpenProjectDB(project)) {
            state.SkipWithError("project could not be made");
            return;
        }
        StandardTypes types = GetStandardTypes();
        types[standard::DrawingF] = 5;
        SetStandardTypes(types);
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            const QString file = g_files.at(2 * i);
            const std::int32_t id = NewDrawing(nullptr, nullptr, QFileInfo(file).completeBaseName(),
                                               GetSoftwareNameOfFile(file, -1), 31);
            if (id == 0 || !ReplaceDrawingFile(id, file, nullptr, nullptr, 31)) {
                state.SkipWithError("a drawing file was not registered");
                break;
            }
        }
        state.PauseTiming();
        if (CountDrawings(31) != kFiles || QDir(project + QStringLiteral("/DRAWINGF")).entryList(QDir::Files).size() != 2 * kFiles)
            state.SkipWithError("the project does not hold every file");
        CloseProjectDB();
        QDir(project).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(AddDrawingFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchEnv env;
    g_home = env.Home();
    QApplication app(argc, argv);
    env.StartEngine();
    makeSources();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
