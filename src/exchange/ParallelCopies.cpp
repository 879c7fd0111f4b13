// Each thread takes the next copy of the list until the list ends (or, while it is open, waits for
// the next one) or the run stops; the run waits on one condition for the copy it asks about.
#include "exchange/ParallelCopies.h"

#include <algorithm>

namespace dt {

ParallelCopies::ParallelCopies(std::vector<Copy> copies, int threads)
    : copies_(std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end())),
      states_(copies_.size(), State::Waiting), maxThreads_(std::max(threads, 1))
{
    const int count = std::min(int(copies_.size()), maxThreads_);
    threads_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { work(); });
}

ParallelCopies::ParallelCopies(int threads) : open_(true), maxThreads_(std::max(threads, 1)) {}

ParallelCopies::~ParallelCopies() { Stop(); }

std::size_t ParallelCopies::Add(Copy copy)
{
    std::size_t i = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        i = copies_.size();
        copies_.push_back(std::move(copy));
        states_.push_back(State::Waiting);
        // The threads are made as the first copies come; an idle one waits for the next.
        if (!stopped_ && int(threads_.size()) < maxThreads_)
            threads_.emplace_back([this] { work(); });
    }
    added_.notify_one();
    return i;
}

void ParallelCopies::Close()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    added_.notify_all();
}

void ParallelCopies::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        added_.wait(lock, [&] { return stopped_ || next_ < copies_.size() || !open_; });
        if (stopped_ || next_ >= copies_.size())
            return;
        const std::size_t i = next_++;
        const Copy copy = std::move(copies_[i]);
        lock.unlock();
        const bool whole = copy();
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
    added_.notify_all();
    for (std::thread &thread : threads_)
        if (thread.joinable())
            thread.join();
}

} // namespace dt
