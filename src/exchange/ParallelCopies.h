// The copies of a medium run on a few threads ahead of the run, which takes their outcomes in list
// order: the cancel question, the progress and a failed copy stay with the file they belong to, as
// when the files were copied one by one. A stop lets no further copy begin and waits for the ones
// under way, so that every copy begun ends whole or leaves nothing. The list may also be left open
// and filled while the copies run, as the files become known.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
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
    // An open list, filled by Add until Close.
    explicit ParallelCopies(int threads = kThreads);
    ~ParallelCopies();
    ParallelCopies(const ParallelCopies &) = delete;
    ParallelCopies &operator=(const ParallelCopies &) = delete;

    // Appends a copy to an open list; it begins as soon as a thread is free. Its position in the list.
    std::size_t Add(Copy copy);
    // No copy will be added any more: the threads end once the list is done.
    void Close();

    // Whether copy i was whole; waits for it. False too for a copy that a stop kept from beginning.
    bool Outcome(std::size_t i);
    // No copy begins any more; returns once those under way have ended.
    void Stop();

    // A few copies at once keep a disk busy without making its head jump between too many files.
    static constexpr int kThreads = 4;

private:
    enum class State : signed char { Waiting, Whole, Failed };
    void work();

    std::deque<Copy> copies_; // each taken out by the thread that runs it
    std::deque<State> states_;
    std::size_t next_ = 0;
    bool open_ = false;
    bool stopped_ = false;
    int maxThreads_;
    std::mutex mutex_;
    std::condition_variable ended_, added_;
    std::vector<std::thread> threads_;
};

} // namespace dt
