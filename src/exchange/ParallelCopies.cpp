// Each thread takes the next copy of the list until the list ends or the run stops; the run waits
// on one condition for the copy it asks about.
#include "exchange/ParallelCopies.h"

#include <algorithm>

namespace dt {

ParallelCopies::ParallelCopies(std::vector<Copy> copies, int threads)
    : copies_(std::move(copies)), states_(copies_.size(), State::Waiting)
{
    const int count = std::clamp(int(copies_.size()), 0, std::max(threads, 1));
    threads_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { work(); });
}

ParallelCopies::~ParallelCopies() { Stop(); }

void ParallelCopies::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopped_ && next_ < copies_.size()) {
        const std::size_t i = next_++;
        lock.unlock();
        const bool whole = copies_[i]();
        lock.lock();
        states_[i] = whole ? State::Whole : State::Failed;
        ended_.notify_all();
    }
}

bool ParallelCopies::Outcome(std::size_t i)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A copy that a stop kept from beginning never ends.
    ended_.wait(lock, [&] { return states_[i] != State::Waiting || (stopped_ && i >= next_); });
    return states_[i] == State::Whole;
}

void ParallelCopies::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    ended_.notify_all();
    for (std::thread &thread : threads_)
        if (thread.joinable())
            thread.join();
}

} // namespace dt
