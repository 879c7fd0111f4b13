// Each thread takes the next copy of the list, waiting for one while the list may still grow, until
// the run stops; the run waits on one condition for the copy it asks about. A thread is started for
// a copy only while there are fewer than the limit, so a short list keeps few threads.
#include "exchange/ParallelCopies.h"

#include <algorithm>

namespace dt {

ParallelCopies::ParallelCopies(std::vector<Copy> copies, int threads) : threadLimit_(std::max(threads, 1))
{
    Add(std::move(copies));
}

ParallelCopies::~ParallelCopies() { Stop(); }

std::size_t ParallelCopies::Add(Copy copy)
{
    std::vector<Copy> one;
    one.push_back(std::move(copy));
    return Add(std::move(one));
}

std::size_t ParallelCopies::Add(std::vector<Copy> copies)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t first = copies_.size();
    for (Copy &copy : copies) {
        copies_.push_back(std::move(copy));
        states_.push_back(State::Waiting);
    }
    // Waiting threads take the copies; more start only while the copies not yet begun outnumber
    // the threads waiting for one and those just started.
    for (std::size_t started = 0; !stopped_ && int(threads_.size()) < threadLimit_ && copies_.size() - next_ > idle_ + started;
         ++started)
        threads_.emplace_back([this] { work(); });
    if (copies.size() == 1)
        added_.notify_one();
    else if (!copies.empty())
        added_.notify_all();
    return first;
}

void ParallelCopies::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        added_.wait(lock, [&] { return stopped_ || next_ < copies_.size(); });
        --idle_;
        if (stopped_)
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
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        threads.swap(threads_);
    }
    added_.notify_all();
    ended_.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace dt
