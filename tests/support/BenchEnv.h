// The setting a benchmark program runs in: a temporary home (settings, registry files, data), the
// install folder the build lays out beside it, the database hooks and engine, and a message seam
// that never waits: a question is printed to the error stream and answered with its first button.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace dt::test {

class BenchEnv
{
public:
    // Sets the home before the application object exists; call StartEngine after it does.
    BenchEnv();
    ~BenchEnv();
    BenchEnv(const BenchEnv &) = delete;
    BenchEnv &operator=(const BenchEnv &) = delete;

    // Points the settings at the install folder and starts the database engine with the masters.
    void StartEngine();
    QString Home() const { return home_.path(); }

private:
    QTemporaryDir home_;
    struct Quiet;
    std::unique_ptr<Quiet> quiet_;
};

} // namespace dt::test
