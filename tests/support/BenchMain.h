// The frame every benchmark program's main() runs in: our own options taken out of the arguments,
// the temporary home, the application object and engine the program needs, and the benchmark
// library set up, run and shut down with its own options.
#pragma once

#include "support/BenchEnv.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

class QCoreApplication;

namespace dt::test {

// What a benchmark program needs besides its temporary home.
enum class BenchNeeds {
    CoreOnly, // a core application object; the program opens any database itself
    Engine,   // a widget application object and the database engine started on the install folder
};

class BenchMain
{
public:
    // Takes "--sizes=" out of the arguments before Qt and the benchmark library read them, sets the
    // temporary home, then makes the application object and starts what `needs` asks for.
    BenchMain(int &argc, char **argv, BenchNeeds needs = BenchNeeds::Engine);
    ~BenchMain();
    BenchMain(const BenchMain &) = delete;
    BenchMain &operator=(const BenchMain &) = delete;

    QString Home() const { return env_.Home(); }
    // The project sizes asked for (see ProjectSizes).
    const std::vector<int> &Sizes() const { return sizes_; }
    // Registers `run` once for every project size asked for, its times in milliseconds.
    benchmark::internal::Benchmark *BySize(const char *name, void (*run)(benchmark::State &)) const;
    // Runs the registered benchmarks with the library's options from the arguments; main's exit code,
    // which is not 0 when a benchmark stopped with an error (a command the window no longer carries
    // out fails a run of the benchmarks as it fails a test).
    int Run();

private:
    int &argc_;
    char **argv_;
    BenchEnv env_;
    std::vector<int> sizes_;
    std::unique_ptr<QCoreApplication> app_;
};

// A new folder below the benchmark's home, its name the hint and a number no other call gives.
QString NewFolder(const QString &home, const QString &hint);

} // namespace dt::test
