// `cp` as the yardstick of the benchmarks that copy files: one copy timed, and a piece of work timed
// right after each copy so that both see the same load of the machine.
#pragma once

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

namespace dt::test {

// Puts what was written on the file system holding `folder` on the disk, so that a timed run whose
// work ends with a flush of that file system does not also wait for the benchmark's own writes
// (a set-up, a copy removed).
void SettleOnDisk(const QString &folder);

// `cp` with `arguments` and `target` last, timed; the target folder is removed afterwards and the
// removal settled on the disk. The milliseconds, or a negative number when cp failed.
double TimeCp(const QStringList &arguments, const QString &target);
// The same with the copy put on the disk (a flush of the target's file system) before the time is
// taken: the yardstick of work that is done only once its files are on the disk.
double TimeCpAndSync(const QStringList &arguments, const QString &target);

// Every iteration runs `copy` and then `work` (each giving its milliseconds, negative on failure,
// `work` with the reason in its text); the iteration's time is the work's. Sets "cp_ms" (cp's time
// per iteration) and "ratio" (the work's time over cp's) and returns the work's total milliseconds.
double RunAgainstCp(benchmark::State &state, const std::function<double()> &copy,
                    const std::function<double(QString &error)> &work);
// The same against another yardstick (the same work on an easier input), whose time per iteration
// goes into the counter `yardstickName`.
double RunAgainst(benchmark::State &state, const char *yardstickName, const std::function<double(QString &error)> &yardstick,
                  const std::function<double(QString &error)> &work);

} // namespace dt::test
