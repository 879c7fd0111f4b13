// The copies of a medium on several threads: each runs once, its outcome is taken in list order,
// and a stop keeps the copies not yet begun from beginning while the one under way ends.
#include "exchange/ParallelCopies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace dt;

TEST(ParallelCopiesTest, EveryCopyRunsOnceAndItsOutcomeIsTakenInListOrder)
{
    constexpr int kCopies = 200;
    std::vector<std::atomic<int>> runs(kCopies);
    std::vector<ParallelCopies::Copy> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back([&runs, i] {
            ++runs[std::size_t(i)];
            return i % 7 != 3; // every seventh copy, from the fourth, fails
        });
    ParallelCopies running(std::move(copies));
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(running.Outcome(std::size_t(i)), i % 7 != 3) << "copy " << i;
    running.Stop();
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "copy " << i;
}

TEST(ParallelCopiesTest, AStopLetsTheCopyUnderWayEndAndNoFurtherCopyBegin)
{
    std::promise<void> begun, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> secondRan{false};
    std::vector<ParallelCopies::Copy> copies{[&] {
                                                 begun.set_value();
                                                 released.wait();
                                                 return true;
                                             },
                                             [&] {
                                                 secondRan = true;
                                                 return true;
                                             }};
    ParallelCopies running(std::move(copies), 1);
    begun.get_future().wait();
    std::thread stopper([&] { running.Stop(); });
    // On one thread the second copy cannot begin while the first is under way: its outcome comes
    // from the stop alone.
    EXPECT_FALSE(running.Outcome(1));
    release.set_value();
    stopper.join();
    EXPECT_TRUE(running.Outcome(0));
    EXPECT_FALSE(secondRan);
}

TEST(ParallelCopiesTest, AnOpenListRunsEachCopyAddedWhileOthersRunAndEndsWhenClosed)
{
    constexpr int kCopies = 100;
    std::vector<std::atomic<int>> runs(kCopies);
    ParallelCopies running(3);
    std::vector<std::size_t> positions;
    for (int i = 0; i < kCopies; ++i) {
        positions.push_back(running.Add([&runs, i] {
            ++runs[std::size_t(i)];
            return i % 5 != 0;
        }));
        // Outcomes are taken while further copies come, as a run takes them while its writers list files.
        if (i % 10 == 9) {
            EXPECT_EQ(running.Outcome(positions[std::size_t(i - 5)]), (i - 5) % 5 != 0);
        }
    }
    running.Close();
    for (int i = 0; i < kCopies; ++i) {
        EXPECT_EQ(positions[std::size_t(i)], std::size_t(i));
        EXPECT_EQ(running.Outcome(std::size_t(i)), i % 5 != 0) << "copy " << i;
    }
    running.Stop();
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "copy " << i;
}
