// The benchmark programs' shared main(): the application object is made only after the home is set
// and our options are out of the arguments, and the engine only after the application object exists.
#include "support/BenchMain.h"

#include "support/BenchProject.h"

#include <QApplication>
#include <QDir>

namespace dt::test {

BenchMain::BenchMain(int &argc, char **argv, BenchNeeds needs)
    : argc_(argc), argv_(argv), sizes_(ProjectSizes(argc, argv))
{
    if (needs == BenchNeeds::CoreOnly) {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        return;
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
    env_.StartEngine();
}

// The application object goes before the home it was made in.
BenchMain::~BenchMain() = default;

benchmark::internal::Benchmark *BenchMain::BySize(const char *name, void (*run)(benchmark::State &)) const
{
    auto *b = benchmark::RegisterBenchmark(name, run);
    for (int size : sizes_)
        b->Arg(size);
    return b->Unit(benchmark::kMillisecond);
}

int BenchMain::Run()
{
    benchmark::Initialize(&argc_, argv_);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

QString NewFolder(const QString &home, const QString &hint)
{
    static int n = 0;
    const QString folder = home + QStringLiteral("/%1-%2").arg(hint).arg(++n);
    QDir().mkpath(folder);
    return folder;
}

} // namespace dt::test
