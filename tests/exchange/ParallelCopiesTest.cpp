// The copies of a medium on several threads: each runs once, its outcome is taken in list order,
// also for copies added while the run goes on, and a stop keeps the copies not yet begun from
// beginning while the one under way ends.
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

TEST(ParallelCopiesTest, CopiesAddedWhileOthersRunAreEachRunOnceAndTakenInOrder)
{
    constexpr int kCopies = 300;
    std::vector<std::atomic<int>> runs(kCopies);
    ParallelCopies running({}, 2);
    for (int i = 0; i < kCopies; ++i) {
        EXPECT_EQ(running.Add([&runs, i] {
            ++runs[std::size_t(i)];
            return i % 5 != 2;
        }),
                  std::size_t(i));
        // Taken now and then while the list still grows, as the run takes them.
        if (i % 50 == 49) {
            EXPECT_EQ(running.Outcome(std::size_t(i - 10)), (i - 10) % 5 != 2);
        }
    }
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(running.Outcome(std::size_t(i)), i % 5 != 2) << "copy " << i;
    running.Stop();
    // Added after the stop: it never begins, and its outcome is told at once.
    const std::size_t late = running.Add([] { return true; });
    EXPECT_FALSE(running.Outcome(late));
    for (int i = 0; i < kCopies; ++i)
        EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "copy " << i;
}

TEST(ParallelCopiesTest, CopiesAddedTogetherTakeTheNextPositionsAndEachRunsOnce)
{
    constexpr int kBatches = 40, kPerBatch = 7;
    std::vector<std::atomic<int>> runs(kBatches * kPerBatch);
    ParallelCopies running({}, 3);
    for (int b = 0; b < kBatches; ++b) {
        std::vector<ParallelCopies::Copy> copies;
        for (int k = 0; k < kPerBatch; ++k)
            copies.push_back([&runs, i = b * kPerBatch + k] {
                ++runs[std::size_t(i)];
                return i % 3 != 1;
            });
        EXPECT_EQ(running.Add(std::move(copies)), std::size_t(b * kPerBatch));
    }
    EXPECT_EQ(running.Add(std::vector<ParallelCopies::Copy>()), std::size_t(kBatches * kPerBatch));
    for (int i = 0; i < kBatches * kPerBatch; ++i)
        EXPECT_EQ(running.Outcome(std::size_t(i)), i % 3 != 1) << "copy " << i;
    running.Stop();
    for (int i = 0; i < kBatches * kPerBatch; ++i)
        EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "copy " << i;
}
