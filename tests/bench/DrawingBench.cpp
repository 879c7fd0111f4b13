// How fast completion drawings come into a project: 500 drawing files of 1 MB, each with a small
// ".TIF" companion, added as the add-files command adds them (a new drawing row, the copy through
// the temporary name, the companion, the file name and delivery name written), against `cp` of the
// same files into a folder on the same disk. And how deleting and renumbering grow with the project:
// the first drawing deleted, and every drawing renumbered in reverse, in projects of each size whose
// drawings each have a latitude/longitude row and a meeting link (targets at 20,000 drawings: the
// delete under 100 ms, the renumbering under 2 s). Runs in a temporary home with the built install
// folder.
#include "categories/mdlRuleDrawing.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchCp.h"
#include "support/BenchMain.h"
#include "support/BenchProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <map>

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
    return test::NewFolder(g_home, QLatin1String(hint));
}

// One `cp` of every file into a fresh folder; its milliseconds, or a negative number when cp failed.
double copyWithCp()
{
    if (g_files.isEmpty())
        makeSources();
    return test::TimeCp(g_files, newFolder("cp"));
}

// Every drawing file added to a new project; the milliseconds of the adding alone, or a negative
// number with the reason in `error`.
double addDrawingFiles(QString &error)
{
    if (g_files.isEmpty())
        makeSources();
    const QString project = newFolder("project");
    if (!CreateProjectDB(project) || !OpenProjectDB(project)) {
        error = QStringLiteral("project could not be made");
        return -1;
    }
    StandardTypes types = GetStandardTypes();
    types[standard::DrawingF] = 5;
    SetStandardTypes(types);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kFiles && error.isEmpty(); ++i) {
        const QString file = g_files.at(2 * i);
        if (!NewDrawingWithFile(ui::Seam(), file, QFileInfo(file).completeBaseName(), 31).Changed())
            error = QStringLiteral("a drawing was not made");
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (error.isEmpty() && (CountDrawings(31) != kFiles
                            || QDir(project + QStringLiteral("/DRAWINGF")).entryList(QDir::Files).size() != 2 * kFiles))
        error = QStringLiteral("the project does not hold every file");
    CloseProjectDB();
    QDir(project).removeRecursively();
    return error.isEmpty() ? ms : -1;
}

void CopyWithCp(benchmark::State &state)
{
    for (auto _ : state) {
        const double ms = copyWithCp();
        if (ms < 0) {
            state.SkipWithError("cp failed");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void AddDrawingFiles(benchmark::State &state)
{
    for (auto _ : state) {
        QString error;
        const double ms = addDrawingFiles(error);
        if (ms < 0) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(AddDrawingFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The two side by side, each adding right after its `cp`, so that the ratio the target is set in
// is taken under the same load of the machine: "ratio" is the adding's time over cp's.
void AddDrawingFilesAgainstCp(benchmark::State &state)
{
    test::RunAgainstCp(state, copyWithCp, addDrawingFiles);
}
BENCHMARK(AddDrawingFilesAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// ---- Deleting and renumbering in large projects --------------------------------------------------

std::map<int, QString> g_projects; // made once per size, copied before each change

// A copy of the project of the size, opened; empty when it could not be made.
QString openCopyOf(int size)
{
    QString &made = g_projects[size];
    if (made.isEmpty()) {
        made = newFolder("large");
        if (!test::MakeDrawingProject(made, size, false)) {
            made.clear();
            return {};
        }
    }
    const QString copy = newFolder("copy");
    for (const QString &name : QDir(made).entryList(QDir::Files))
        QFile::copy(made + QLatin1Char('/') + name, copy + QLatin1Char('/') + name);
    return OpenProjectDB(copy) ? copy : QString();
}

void closeCopy(const QString &copy)
{
    CloseProjectDB();
    QDir(copy).removeRecursively();
}

void DeleteFirstDrawing(benchmark::State &state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        const QString project = openCopyOf(size);
        if (project.isEmpty()) {
            state.SkipWithError("the project could not be made");
            break;
        }
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        QElapsedTimer timer;
        timer.start();
        const bool deleted = DeleteDrawing(ui::Seam(), 1, 27).Changed();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        const bool complete = deleted && CountDrawings(27) == size - 1;
        closeCopy(project);
        if (!complete) {
            state.SkipWithError("the drawing was not deleted");
            break;
        }
    }
}

void RenumberInReverse(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString project = openCopyOf(size);
    if (project.isEmpty()) {
        state.SkipWithError("the project could not be made");
        return;
    }
    std::vector<std::int32_t> reverse(std::size_t(size) + 1, 0);
    for (int id = 1; id <= size; ++id)
        reverse[std::size_t(id)] = size + 1 - id;
    for (auto _ : state) {
        if (!RenumberDrawings(ui::Seam(), reverse, 27).Changed()) {
            state.SkipWithError("the drawings were not renumbered");
            break;
        }
    }
    closeCopy(project);
}

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    bench.BySize("DeleteFirstDrawing", DeleteFirstDrawing)->Iterations(5)->UseManualTime();
    bench.BySize("RenumberInReverse", RenumberInReverse)->Iterations(3);
    return bench.Run();
}
