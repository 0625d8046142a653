#include "core/SliceWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(SliceWorkers, SmallWorkStaysOnOneThreadLargeWorkUsesTheMachine) {
    const struct {
        uint64_t bytes;
        int32_t slices;
        unsigned hardware;
        int workers;
    } cases[] = {
        {kParallelBytes - 1, 1000, 8, 1}, {kParallelBytes, 1000, 8, 8},
        {uint64_t{1} << 30, 1024, 8, 8},  {uint64_t{1} << 30, 3, 8, 3},
        {uint64_t{1} << 30, 1, 8, 1},     {uint64_t{1} << 30, 0, 8, 1},
        {uint64_t{1} << 30, 1024, 0, 1},  {uint64_t{1} << 30, 1024, 64, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkerCount(c.bytes, c.slices, c.hardware), c.workers)
            << c.bytes << " " << c.slices << " " << c.hardware;
}

TEST(SliceWorkers, StretchesCoverEverySliceOnceInOrder) {
    for (int32_t slices : {0, 1, 7, 8, 9, 1023, 32767})
        for (int workers : {1, 2, 3, 8}) {
            int32_t next = 0;
            for (int w = 0; w < workers; ++w) {
                const SliceStretch s = StretchOf(slices, workers, w);
                EXPECT_EQ(s.begin, next) << slices << "/" << workers;
                EXPECT_LE(s.end - s.begin, slices / workers + 1);
                EXPECT_GE(s.end - s.begin, slices / workers);
                next = s.end;
            }
            EXPECT_EQ(next, slices);
        }
}

TEST(SliceWorkers, EverySliceRunsOnceOnItsWorker) {
    constexpr int32_t kSlices = 100;
    std::vector<std::atomic<int>> runs(kSlices);
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::vector<int> workerOf(kSlices, -1);
    ForEachSlice(kSlices, 4, [&](int w, int32_t k) {
        ++runs[k];
        workerOf[k] = w;
        std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
    });
    for (int32_t k = 0; k < kSlices; ++k) {
        EXPECT_EQ(runs[k], 1) << k;
        EXPECT_EQ(workerOf[k], k / 25) << k;
    }
    EXPECT_EQ(threads.size(), 4u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
    ForEachSlice(0, 4, [&](int, int32_t) { ADD_FAILURE() << "no slice to run"; });
}

TEST(SliceWorkers, TheLowestFailureComesBackAfterEveryWorkerEnded) {
    // Workers 1 and 3 fail at the start of their stretches; worker 3 fails first, but worker
    // 1's slice is the lower one.
    std::atomic<int> running{0};
    std::atomic<int> afterFailure{0};
    std::atomic<bool> entered{false};
    std::atomic<bool> thirdFailed{false};
    auto job = [&](int, int32_t k) {
        ++running;
        struct Leave {
            std::atomic<int>& running;
            ~Leave() { --running; }
        } leave{running};
        if (k == 25) {
            entered = true;
            while (!thirdFailed)
                std::this_thread::yield();
            throw std::runtime_error("slice 25");
        }
        if (k == 75) {
            while (!entered)
                std::this_thread::yield();
            thirdFailed = true;
            throw std::runtime_error("slice 75");
        }
        if (k > 25 && k < 50)
            ++afterFailure;
    };
    try {
        ForEachSlice(100, 4, job);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "slice 25");
    }
    EXPECT_EQ(running, 0);
    EXPECT_EQ(afterFailure, 0);
}
