// Projects of a given size for the benchmark programs: ordering drawings made from the install
// folder's template, each with one latitude/longitude row and one link from a meeting record, and
// with their files in DRAWINGS where asked; and what the process holds in memory.
#pragma once

#include <QString>
#include <vector>

namespace dt::test {

// Makes a project in the empty folder with `drawings` ordering drawings (ids 1..n, names and numbers
// as a delivered project has them) and leaves it closed; with `files` every drawing has a small file
// of its own in DRAWINGS. False when the project could not be made.
bool MakeDrawingProject(const QString &folder, int drawings, bool files);

// The project sizes the benchmarks of a large project run at: 1,000 drawings alone unless asked,
// so that a run in CI stays short. "--sizes=1000,5000,20000" on the command line (taken out of the
// arguments before the benchmark library reads them) or DT_BENCH_SIZES="1000,5000,20000" in the
// environment asks for others; "--sizes=all" (or DT_BENCH_SIZES=all) for 1,000, 5,000 and 20,000.
std::vector<int> ProjectSizes(int &argc, char **argv);

// The resident set of this process and its peak, in megabytes; 0 where the system does not tell.
struct ResidentMemory
{
    double now = 0;
    double peak = 0;
};
ResidentMemory ReadResidentMemory();
// Starts the peak over from what the process holds now, so that the next ReadResidentMemory gives
// the peak of what ran since; false where the system cannot.
bool ResetPeakMemory();
// The pages this process has been given since it started (minor page faults): each fresh page of a
// growing heap is one. -1 where the system does not tell.
long MinorPageFaults();
// Gives memory the process has freed back to the system where the C library can (so that the
// building of a project does not count as what its opening holds).
void ReturnFreedMemory();

} // namespace dt::test
