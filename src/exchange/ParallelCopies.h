// The copies of a medium run on a few threads ahead of the run, which takes their outcomes in list
// order: the cancel question, the progress and a failed copy stay with the file they belong to, as
// when the files were copied one by one. A stop lets no further copy begin and waits for the ones
// under way, so that every copy begun ends whole or leaves nothing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dt {

class ParallelCopies
{
public:
    using Copy = std::function<bool()>;

    // The copies begin at once, in list order, on at most `threads` threads.
    explicit ParallelCopies(std::vector<Copy> copies, int threads = kThreads);
    ~ParallelCopies();
    ParallelCopies(const ParallelCopies &) = delete;
    ParallelCopies &operator=(const ParallelCopies &) = delete;

    // Whether copy i was whole; waits for it. False too for a copy that a stop kept from beginning.
    bool Outcome(std::size_t i);
    // No copy begins any more; returns once those under way have ended.
    void Stop();

    // A few copies at once keep a disk busy without making its head jump between too many files.
    static constexpr int kThreads = 4;

private:
    enum class State : signed char { Waiting, Whole, Failed };
    void work();

    std::vector<Copy> copies_;
    std::vector<State> states_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<std::thread> threads_;
};

} // namespace dt
