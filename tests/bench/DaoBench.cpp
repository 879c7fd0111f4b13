// How fast the project database layer handles a large project: opening a project of 10,000 drawing
// records (with the schema upgrade's check), adding n rows through a recordset in one transaction, and
// walking n rows in display order. Adding and walking run beside a plain SQLite program doing the
// same on a copy of the same file (same pragmas, one prepared statement, one transaction, the display
// order read through its index), and "ratio" is the layer's time over the plain program's, taken in
// the same iterations. n is 1,000, 10,000 and 20,000; runs in a temporary home.
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchMain.h"


#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <sqlite3.h>

using namespace dt;

namespace {

constexpr int kSizes[] = {1000, 10000, 20000};

QString g_home;

const char *const kFields[] = {"ZumenName", "ZumenNo", "ZumenSyakudo", "ZumenFileName", "ZumenType",
                               "KojiType", "SubFolderName", "CompNote", "OutputFileName", "SoftwareName"};

void addDrawing(const dao::RecordsetPtr &rs, int id)
{
    rs->AddNew();
    rs->SetValue(QStringLiteral("ZumenID"), id);
    rs->SetValue(QStringLiteral("SerialNo"), id);
    rs->SetValue(QStringLiteral("vno"), id);
    for (const char *f : kFields)
        rs->SetValue(QLatin1String(f), QStringLiteral("%1 第%2工区 平面図").arg(QLatin1String(f)).arg(id % 97));
    rs->Update();
}

// A project database with the settings table, an empty table per table code and tDRAWING_S with rows.
void makeProject(const QString &folder, int rows)
{
    auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    auto db = ws->CreateDatabase(folder + QStringLiteral("/index.dt"));
    for (int code = 1; code <= 77; ++code) {
        const QString table = GetTableNameByCode(code);
        if (table.isEmpty())
            continue;
        auto td = db->CreateTableDef(table);
        AddLongField(td, QStringLiteral("ID"), QStringLiteral("0"));
        if (code == 4) {
            AddLongField(td, QStringLiteral("DataType"), QStringLiteral("0"));
            AddLongBinaryField(td, QStringLiteral("DataSource"));
            AddTextField(td, QStringLiteral("Comments"), 255, true);
        } else if (code == 27) {
            AddLongField(td, QStringLiteral("ZumenID"), QStringLiteral("0"));
            AddLongField(td, QStringLiteral("SerialNo"), QStringLiteral("0"));
            AddLongField(td, QStringLiteral("vno"), QStringLiteral("0"));
            for (const char *f : kFields)
                AddTextField(td, QLatin1String(f), 255, true);
            AddDateField(td, QStringLiteral("Date"), QString());
            AddPrimaryKeyIndex(td, QStringLiteral("ZumenID"));
            AddFieldIndex(td, QStringLiteral("vno"));
        } else {
            AddLongField(td, QStringLiteral("vno"), QStringLiteral("0"));
            AddTextField(td, QStringLiteral("Name"), 255, true);
        }
        db->AppendTableDef(td);
    }
    ws->BeginTrans();
    auto rs = db->OpenRecordset(QStringLiteral("tDRAWING_S"));
    for (int i = 1; i <= rows; ++i)
        addDrawing(rs, i);
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

// The project of `rows` drawings, made and brought to the current layout on first use, and a copy
// of it for the plain program.
struct Project
{
    QString folder;
    QString plainFile;
};

const Project &project(int rows)
{
    static std::map<int, Project> made;
    auto it = made.find(rows);
    if (it != made.end())
        return it->second;
    Project p;
    p.folder = g_home + QStringLiteral("/project%1").arg(rows);
    QDir().mkpath(p.folder);
    makeProject(p.folder, rows);
    InitDatabaseEngine(ui::Seam());
    OpenProjectDB(p.folder); // the upgrade's first opening
    CloseProjectDB();
    ShutdownDatabase();
    p.plainFile = g_home + QStringLiteral("/plain%1.dt").arg(rows);
    QFile::copy(p.folder + QStringLiteral("/index.dt"), p.plainFile);
    return made.emplace(rows, p).first->second;
}

// ---- the plain program ------------------------------------------------------------------------------

// One connection to the copy, set up as the layer sets up a project file on a local disk: write-ahead
// log, every commit on the disk when it returns.
class Plain
{
public:
    explicit Plain(const QString &file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
    }
    ~Plain() { sqlite3_close_v2(db_); }
    Plain(const Plain &) = delete;
    Plain &operator=(const Plain &) = delete;

    bool exec(const char *sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool insert(const QList<QByteArray> &names)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db_, "INSERT INTO tDRAWING_S_SOFT (ID, vno, Name) VALUES (?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
            return false;
        bool ok = exec("BEGIN");
        for (int i = 1; ok && i <= names.size(); ++i) {
            const QByteArray &name = names.at(i - 1);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, i);
            sqlite3_bind_text(st, 3, name.constData(), int(name.size()), SQLITE_STATIC);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

    // Rows walked; the sum of the ids and the names' bytes keep the reads from being left out.
    int walk(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            return -1;
        int idColumn = -1, nameColumn = -1;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (qstricmp(sqlite3_column_name(st, c), "ZumenID") == 0)
                idColumn = c;
            else if (qstricmp(sqlite3_column_name(st, c), "ZumenName") == 0)
                nameColumn = c;
        }
        int rows = 0;
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, idColumn);
            benchmark::DoNotOptimize(sqlite3_column_text(st, nameColumn));
            sum += sqlite3_column_bytes(st, nameColumn);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        return rows;
    }

private:
    sqlite3 *db_ = nullptr;
};

// ---- the layer --------------------------------------------------------------------------------------

QStringList softwareNames(int rows)
{
    QStringList names;
    for (int i = 1; i <= rows; ++i)
        names << QStringLiteral("ソフトウェア %1").arg(i);
    return names;
}

bool insertThroughLayer(const QStringList &names)
{
    BeginProjectTrans();
    auto rs = OpenTableByCode(26, QString(), QStringLiteral("ID < 0"), QString());
    for (int i = 1; i <= names.size(); ++i) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("ID"), i);
        rs->SetValue(QStringLiteral("vno"), i);
        rs->SetValue(QStringLiteral("Name"), names.at(i - 1));
        rs->Update();
    }
    return CommitProjectTrans();
}

int walkThroughLayer(const QString &fields)
{
    auto rs = OpenTableByCode(27, fields, QString(), QStringLiteral("vno"));
    int rows = 0;
    qint64 sum = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        sum += DBLong(rs->Value(QStringLiteral("ZumenID")));
        sum += DBText(rs->Value(QStringLiteral("ZumenName"))).size();
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Opening runs the schema upgrade; the first opening brought the project to the current layout, so
// the timed openings measure what every later opening costs: the upgrade's check of an up-to-date file.
void OpenProject(benchmark::State &state)
{
    const Project &p = project(int(state.range(0)));
    InitDatabaseEngine(ui::Seam());
    for (auto _ : state) {
        if (!OpenProjectDB(p.folder))
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        CloseProjectDB();
        state.ResumeTiming();
    }
    ShutdownDatabase();
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond)->Arg(10000);

// What one comparison does each iteration: `prepare` before the timing, the plain program's step
// and then the layer's, each timed and true when it did all it should, and `check` after the timing.
struct Sides
{
    std::function<void()> prepare;
    std::function<bool()> plain;
    std::function<bool()> layer;
    std::function<bool()> check;
    const char *failure;
};

// The project of n rows open through the layer and its copy open in the plain program, and the two
// sides `sidesFor` gives run by turns, so that both see the same load of the machine; the
// iteration's time is the layer's, "plain_ms" the plain program's and "ratio" the first over the second.
void besidePlain(benchmark::State &state, const std::function<Sides(Plain &)> &sidesFor)
{
    const int rows = int(state.range(0));
    const Project &p = project(rows);
    InitDatabaseEngine(ui::Seam());
    OpenProjectDB(p.folder);
    Plain plain(p.plainFile);
    const Sides sides = sidesFor(plain);
    double layerTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        if (sides.prepare)
            sides.prepare();
        QElapsedTimer timer;
        timer.start();
        const bool plainOk = sides.plain();
        const double plainMs = msSince(timer);
        timer.restart();
        const bool layerOk = sides.layer();
        const double layerMs = msSince(timer);
        if (!plainOk || !layerOk || (sides.check && !sides.check())) {
            state.SkipWithError(sides.failure);
            break;
        }
        plainTotal += plainMs;
        layerTotal += layerMs;
        state.SetIterationTime(layerMs / 1000);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["plain_ms"] = benchmark::Counter(plainTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plainTotal > 0 ? layerTotal / plainTotal : 0;
    CloseProjectDB();
    ShutdownDatabase();
}

// The n rows added through a recordset in one transaction, and by the plain program into the same
// empty table of its copy; each side starts from an empty table.
void InsertInOneTransaction(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList names = softwareNames(rows);
    QList<QByteArray> plainNames;
    for (const QString &n : names)
        plainNames << n.toUtf8();
    besidePlain(state, [&](Plain &plain) {
        return Sides{[&plain] {
                         DeleteByCode(26, QString(), QString());
                         plain.exec("DELETE FROM tDRAWING_S_SOFT");
                     },
                     [&plain, &plainNames] { return plain.insert(plainNames); },
                     [&names] { return insertThroughLayer(names); },
                     [rows] { return CountRecords(GetProjectDB(), QStringLiteral("tDRAWING_S_SOFT"), QString(), QString()) == rows; },
                     "the rows were not all added"};
    });
}
BENCHMARK(InsertInOneTransaction)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(20000);

// Every drawing row read in display order, its id and name taken from each; the rows opened with
// every column, as a list that opens its table, or with the columns it shows.
void walk(benchmark::State &state, const char *plainSql, const QString &fields)
{
    const int rows = int(state.range(0));
    besidePlain(state, [&](Plain &plain) {
        return Sides{{},
                     [&plain, plainSql, rows] { return plain.walk(plainSql) == rows; },
                     [&fields, rows] { return walkThroughLayer(fields) == rows; },
                     {},
                     "not every row was walked"};
    });
}

void WalkInDisplayOrder(benchmark::State &state)
{
    walk(state, "SELECT * FROM tDRAWING_S ORDER BY vno", QString());
}
BENCHMARK(WalkInDisplayOrder)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(20000);

void WalkShownColumns(benchmark::State &state)
{
    walk(state, "SELECT ZumenID, ZumenName FROM tDRAWING_S ORDER BY vno", QStringLiteral("[ZumenID], [ZumenName]"));
}
BENCHMARK(WalkShownColumns)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(20000);

} // namespace

int main(int argc, char **argv)
{
    // The layer is measured alone: each benchmark starts and stops the engine itself.
    test::BenchMain bench(argc, argv, test::BenchNeeds::CoreOnly);
    g_home = bench.Home();
    return bench.Run();
}
