// How fast the project database layer handles a large project: opening a project of 10,000 drawing
// records (with the schema upgrade's check), adding 10,000 rows through a recordset in
// one transaction, and walking 10,000 rows in display order. Runs in a temporary home.
#include "database/mdlDTDB.h"

#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kRows = 10000;

QString g_folder; // the project folder made once for all benchmarks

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
void makeProject(const QString &folder)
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
    for (int i = 1; i <= kRows; ++i)
        addDrawing(rs, i);
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

// Opening runs the schema upgrade; the first opening brings the project to the current layout, so
// the timed openings measure what every later opening costs: the upgrade's check of an up-to-date file.
void OpenProject(benchmark::State &state)
{
    InitDatabaseEngine();
    if (!OpenProjectDB(g_folder))
        state.SkipWithError("the project did not open");
    CloseProjectDB();
    for (auto _ : state) {
        if (!OpenProjectDB(g_folder))
            state.SkipWithError("the project did not open");
        state.PauseTiming();
        CloseProjectDB();
        state.ResumeTiming();
    }
    ShutdownDatabase();
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

void InsertInOneTransaction(benchmark::State &state)
{
    InitDatabaseEngine();
    OpenProjectDB(g_folder);
    for (auto _ : state) {
        state.PauseTiming();
        DeleteByCode(26, QString(), QString());
        state.ResumeTiming();
        BeginProjectTrans();
        auto rs = OpenTableByCode(26, QString(), QStringLiteral("ID < 0"), QString());
        for (int i = 1; i <= kRows; ++i) {
            rs->AddNew();
            rs->SetValue(QStringLiteral("ID"), i);
            rs->SetValue(QStringLiteral("vno"), i);
            rs->SetValue(QStringLiteral("Name"), QStringLiteral("ソフトウェア %1").arg(i));
            rs->Update();
        }
        CommitProjectTrans();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    ShutdownDatabase();
}
BENCHMARK(InsertInOneTransaction)->Unit(benchmark::kMillisecond);

void WalkInDisplayOrder(benchmark::State &state)
{
    InitDatabaseEngine();
    OpenProjectDB(g_folder);
    for (auto _ : state) {
        auto rs = OpenTableByCode(27, QString(), QString(), QStringLiteral("vno"));
        qint64 sum = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            sum += DBLong(rs->Value(QStringLiteral("ZumenID")));
            benchmark::DoNotOptimize(DBText(rs->Value(QStringLiteral("ZumenName"))));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    ShutdownDatabase();
}
BENCHMARK(WalkInDisplayOrder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Settings and data of the run stay in a temporary home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    registry::SetFolder(home.path() + QStringLiteral("/registry"));
    g_folder = home.path() + QStringLiteral("/project");
    QDir().mkpath(g_folder);
    makeProject(g_folder);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
