// How the master editor follows large inputs, each beside what the machine needs at least for the
// same work, measured by turns in the same run: the conversion of a classification CSV of n lines
// (about 60 bytes each) into a classification file against a plain read and save of the same bytes,
// with the memory the conversion takes at its peak over what the process held before; the
// candidate window opened on a list of n entries against bare SQLite reading the list and one bulk
// fill of a tree; and the save of that list against bare SQLite deleting and inserting its rows in
// one transaction (the same file, the same journal and sync). Targets at 100,000 lines and 10,000
// entries: the conversion within 3 times its reference and 3 times the file's size at its peak, the
// window within 2 times, the save within 1.3 times. The small sizes run with the tests.
#include "common/mdlAppCommon.h"
#include "master/data/mdlMasterSlots.h"
#include "master/forms/frmCandidate.h"
#include "master/model/mdlTaikeiCsv.h"
#include "platform/codepage/CodePage932.h"
#include "support/BenchMain.h"
#include "support/BenchProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace dt;
using namespace dt::master;

namespace {

QString g_home;

// ---- Classification CSV -------------------------------------------------------------------------

// A classification CSV of n data lines after a title, as a spreadsheet saves one.
QString makeTaikeiCsv(int lines)
{
    const QString path = test::NewFolder(g_home, QStringLiteral("taikei")) + QStringLiteral("/taikei.csv");
    QString text = QStringLiteral(";河川・道路工事の工種体系\r\n");
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("河川事業,築堤護岸,河川土工,掘削工,\"掘削（土砂）第%1号\"\r\n").arg(i, 6, 10, QLatin1Char('0'));
        if (i % 100 == 0)
            text += QStringLiteral("\r\n");
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(codepage::ToCP932(text)) < 0)
        return QString();
    return path;
}

// A plain program's read of the file and save of the same bytes (through a temporary file put in
// place, as the conversion saves). Milliseconds, or -1 when it failed.
double plainReadAndSave(const QString &source, const QString &target)
{
    QElapsedTimer timer;
    timer.start();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// The conversion as the window's 完了 does it: the CSV read, its rows from the start row, the file
// written. Milliseconds, or -1 when it failed.
double convertTaikei(const QString &source, const QString &target)
{
    QElapsedTimer timer;
    timer.start();
    try {
        WriteTaikeiFile(target, ReadTaikeiCsv(source), ',', 1);
    } catch (const RuntimeError &) {
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// The memory the conversion takes at its peak over what the process held before it, in megabytes: the
// memory freed before is given back first, so that the peak counts every page the conversion uses.
double conversionPeak(const QString &source, const QString &target)
{
    test::ReturnFreedMemory();
    test::ResetPeakMemory();
    const double before = test::ReadResidentMemory().now;
    if (convertTaikei(source, target) < 0)
        return -1;
    return test::ReadResidentMemory().peak - before;
}

void ConvertTaikeiCsv(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString source = makeTaikeiCsv(lines);
    const QString folder = test::NewFolder(g_home, QStringLiteral("out"));
    const double fileMB = QFileInfo(source).size() / (1024.0 * 1024.0);
    // The peak is taken apart from the timed runs: giving memory back before each would make the
    // conversion, and not its reference, pay for taking it again.
    const double peak = conversionPeak(source, folder + QStringLiteral("/taikei.txt"));
    double converted = 0, plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double reference = plainReadAndSave(source, folder + QStringLiteral("/plain.txt"));
        state.ResumeTiming();
        const double ms = convertTaikei(source, folder + QStringLiteral("/taikei.txt"));
        if (reference < 0 || ms < 0 || peak < 0) {
            state.SkipWithError("the file could not be read or written");
            return;
        }
        plain += reference;
        converted += ms;
        state.SetIterationTime(ms / 1000);
    }
    QFile written(folder + QStringLiteral("/taikei.txt"));
    if (!written.open(QIODevice::ReadOnly) || written.readAll().count("\r\n") != lines + 1)
        state.SkipWithError("the classification file does not hold every row");
    state.counters["plain_ms"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? converted / plain : 0;
    state.counters["file_MB"] = fileMB;
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_file"] = fileMB > 0 ? peak / fileMB : 0;
}

// ---- Candidate lists ----------------------------------------------------------------------------

// A copy of the shipped candidate master whose first list (tRosen) holds n names.
QString makeMaster(int entries)
{
    const QString path = test::NewFolder(g_home, QStringLiteral("master")) + QStringLiteral("/KojiInfo.dat");
    if (!QFile::copy(GetAppPath() + QStringLiteral("/Data/KojiInfo.dat"), path))
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN; DELETE FROM tRosen", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO tRosen (Name, viewno) VALUES (?, ?)", -1, &st, nullptr) == SQLITE_OK;
    for (int i = 1; ok && i <= entries; ++i) {
        const QByteArray name = QStringLiteral("一級河川 利根川水系 第%1支川").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok ? path : QString();
}

// Bare SQLite on the file as the master editor holds it: alone, with a sync at every commit.
sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// The least a window showing the list costs: the names read in display order and put into a tree in
// one fill, on a connection opened just before, as the window reads the master the editor has just
// opened. Milliseconds, or -1 when not every entry was read.
double bareOpen(const QString &path, int entries)
{
    sqlite3 *db = openBare(path);
    if (!db)
        return -1;
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *st = nullptr;
    QList<QTreeWidgetItem *> items;
    if (sqlite3_prepare_v2(db, "SELECT id, Name FROM tRosen ORDER BY viewno", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto *item = new QTreeWidgetItem(QStringList{QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1))});
            item->setData(0, Qt::UserRole, QStringLiteral("K%1").arg(sqlite3_column_int(st, 0)));
            items.append(item);
        }
    }
    sqlite3_finalize(st);
    QTreeWidget tree;
    tree.addTopLevelItems(items);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return tree.topLevelItemCount() == entries ? ms : -1;
}

// The least a save of the list costs: its rows deleted and inserted again in one transaction, on a
// connection already open.
double bareSave(sqlite3 *db, const QStringList &names)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN; DELETE FROM tRosen", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO tRosen (Name, viewno) VALUES (?, ?)", -1, &st, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < names.size(); ++i) {
        const QByteArray name = names[i].toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i + 1);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    return ok ? timer.nsecsElapsed() / 1e6 : -1;
}

dao::DatabasePtr candidateMaster(ListDatabase d)
{
    return d == ListDatabase::Candidate ? SlotDatabase(Slot::KojiInfo) : nullptr;
}

// The master opened in the library's slot as the candidate-list command opens it.
bool openSlot(benchmark::State &state, const QString &path)
{
    try {
        OpenSlot(Slot::KojiInfo, path);
        return true;
    } catch (const RuntimeError &e) {
        state.SkipWithError(e.Description.toStdString().c_str());
        return false;
    }
}

void OpenCandidateWindow(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const QString path = makeMaster(entries);
    const QString bareCopy = QFileInfo(path).absolutePath() + QStringLiteral("/bare.dat");
    if (path.isEmpty() || !QFile::copy(path, bareCopy)) {
        state.SkipWithError("the candidate master could not be made");
        return;
    }
    double opened = 0, bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double reference = bareOpen(bareCopy, entries);
        if (!openSlot(state, path))
            break;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        int shown = 0;
        double ms = 0;
        {
            frmCandidate window(CivilCandidateLists(), &candidateMaster);
            ms = timer.nsecsElapsed() / 1e6;
            shown = window.lvwList(0)->topLevelItemCount();
            state.PauseTiming();
        }
        CloseSlot(Slot::KojiInfo);
        state.ResumeTiming();
        if (reference < 0 || shown != entries) {
            state.SkipWithError("the window does not show every entry");
            break;
        }
        bare += reference;
        opened += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["bare_ms"] = benchmark::Counter(bare, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bare > 0 ? opened / bare : 0;
}

void SaveCandidateList(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const QString path = makeMaster(entries);
    const QString bareCopy = QFileInfo(path).absolutePath() + QStringLiteral("/bare.dat");
    sqlite3 *db = path.isEmpty() || !QFile::copy(path, bareCopy) ? nullptr : openBare(bareCopy);
    if (!db || !openSlot(state, path)) {
        sqlite3_close_v2(db);
        state.SkipWithError("the candidate master could not be made");
        return;
    }
    double saved = 0, bare = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // One name added to the list, which the save then rewrites whole.
        CandidateEditorModel model(CivilCandidateLists(), &candidateMaster, nullptr);
        model.ShowList(0, 0);
        model.AcceptOnePart(QStringLiteral("追加した河川%1").arg(++n), false, -1);
        QStringList names;
        for (const ViewRow &row : model.CurrentRows())
            names << row.first;
        const double reference = bareSave(db, names);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const QList<SaveFailure> failures = model.Save();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (reference < 0 || !failures.isEmpty() || model.Changed(0, 0)) {
            state.SkipWithError("the list was not saved");
            break;
        }
        bare += reference;
        saved += ms;
        state.SetIterationTime(ms / 1000);
    }
    CloseSlot(Slot::KojiInfo);
    sqlite3_close_v2(db);
    state.counters["bare_ms"] = benchmark::Counter(bare, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bare > 0 ? saved / bare : 0;
}

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv, test::BenchNeeds::Engine);
    g_home = bench.Home();
    benchmark::RegisterBenchmark("ConvertTaikeiCsv", ConvertTaikeiCsv)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenCandidateWindow", OpenCandidateWindow)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveCandidateList", SaveCandidateList)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
    return bench.Run();
}
