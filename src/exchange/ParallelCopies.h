// The copies of a medium run on a few threads ahead of the run, which takes their outcomes in list
// order: the cancel question, the progress and a failed copy stay with the file they belong to, as
// when the files were copied one by one. A stop lets no further copy begin and waits for the ones
// under way, so that every copy begun ends whole or leaves nothing. The list may also grow while the
// copies run, so that files are copied while the work that names them is still going on.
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

    // Appends a copy, which begins once those before it have; its position in the list comes back.
    std::size_t Add(Copy copy);
    // Appends several copies at once, the waiting threads woken once for all of them rather than
    // once a copy; the position of the first comes back, the others follow it in order.
    std::size_t Add(std::vector<Copy> copies);
    // Whether copy i was whole; waits for it. False too for a copy that a stop kept from beginning.
    bool Outcome(std::size_t i);
    // No copy begins any more; returns once those under way have ended.
    void Stop();

    // A few copies at once keep a disk busy without making its head jump between too many files.
    static constexpr int kThreads = 4;

private:
    enum class State : signed char { Waiting, Whole, Failed };
    void work();

    int threadLimit_;
    std::vector<Copy> copies_; // each taken out by the thread that runs it
    std::vector<State> states_;
    std::size_t next_ = 0;
    std::size_t idle_ = 0; // threads waiting for a copy
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::condition_variable added_;
    std::vector<std::thread> threads_;
};

} // namespace dt
