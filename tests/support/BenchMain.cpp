// The benchmark programs' shared main(): the application object is made only after the home is set
// and our options are out of the arguments, and the engine only after the application object exists.
#include "support/BenchMain.h"

#include "support/BenchProject.h"

#include <QApplication>
#include <QDir>

namespace dt::test {

namespace {

// The report the options ask for, noting whether any benchmark stopped with an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter
{
public:
    // The library's own report, which it keeps for the process.
    ErrorNotingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context &context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed_ = failed_ || run.error_occurred;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    bool Failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter *shown_;
    bool failed_ = false;
};

} // namespace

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
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}

QString NewFolder(const QString &home, const QString &hint)
{
    static int n = 0;
    const QString folder = home + QStringLiteral("/%1-%2").arg(hint).arg(++n);
    QDir().mkpath(folder);
    return folder;
}

} // namespace dt::test
