/*
 * Checks the helpers that share slices among threads. WorkerCount picks a thread count from the
 * data size, the slice count and the hardware threads. SlicesPerClaim sizes each batch a worker
 * takes. ForEachSlice runs the job once per slice, with the calling thread as worker 0. On an
 * exception it stops the other workers, waits for all of them to end, and rethrows the failure of
 * the lowest slice.
 */
#include "core/SliceWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Below kParallelBytes one thread is used. Otherwise the count is the hardware count, capped by
// the slice count, and never below 1 (0 hardware threads or 0 slices give 1).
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

TEST(SliceWorkers, ClaimsAreAboutAnEighthOfAShare) {
    // A share is slices / workers, and a claim is an eighth of it, at least 1. So 1024 / 8 = 128
    // gives 16, 100 / 8 = 12 gives 1, and 32767 / 8 gives 4095.
    EXPECT_EQ(SlicesPerClaim(1024, 8), 16);
    EXPECT_EQ(SlicesPerClaim(512, 8), 8);
    EXPECT_EQ(SlicesPerClaim(100, 8), 1);
    EXPECT_EQ(SlicesPerClaim(0, 1), 1);
    EXPECT_EQ(SlicesPerClaim(32767, 1), 4095);
}

TEST(SliceWorkers, EverySliceRunsOnceInOrderOnEachWorker) {
    for (int workers : {1, 3, 8})
        for (int32_t slices : {0, 1, 7, 100, 1023}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, " + std::to_string(slices));
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(slices));
            // Each worker's last slice is kept so that a repeated or lower index shows up. Only
            // worker w writes last[w], so it needs no atomic.
            std::vector<int32_t> last(static_cast<std::size_t>(workers), -1);
            std::atomic<bool> inOrder{true};
            std::atomic<bool> callerIsWorker0{true};
            const std::thread::id caller = std::this_thread::get_id();
            ForEachSlice(slices, workers, [&](int w, int32_t k) {
                ++runs[k];
                if (k <= last[w])
                    inOrder = false;
                last[w] = k;
                // Worker 0 must run on the calling thread, and every other worker must not.
                if ((w == 0) != (std::this_thread::get_id() == caller))
                    callerIsWorker0 = false;
            });
            for (int32_t k = 0; k < slices; ++k)
                ASSERT_EQ(runs[k], 1) << k;
            EXPECT_TRUE(inOrder);
            EXPECT_TRUE(callerIsWorker0);
        }
}

TEST(SliceWorkers, AFailureStopsTheOtherWorkers) {
    std::atomic<int> runs{0};
    try {
        // Slice 0 fails at once while every other slice takes at least 1 ms, so the other three
        // workers have plenty of time to be stopped.
        ForEachSlice(10000, 4, [&](int, int32_t k) {
            ++runs;
            if (k == 0)
                throw std::runtime_error("slice 0");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "slice 0");
    }
    // Each other worker finishes at most the slice it is in; nothing runs after the return.
    const int after = runs;
    EXPECT_LT(after, 1000);
    // Waiting 5 ms with no new runs shows that no worker was still going when ForEachSlice
    // returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(runs, after);
}

TEST(SliceWorkers, TheLowestFailureComesBackAfterEveryWorkerEnded) {
    // Slice 75 fails first, but slice 25 is the lower one.
    std::atomic<int> running{0};
    std::atomic<bool> entered{false};
    std::atomic<bool> thirdFailed{false};
    auto job = [&](int, int32_t k) {
        ++running;
        // The destructor lowers the count even when the slice throws, so a nonzero count at the
        // end means a slice is still running.
        struct Leave {
            std::atomic<int>& running;
            ~Leave() { --running; }
        } leave{running};
        // The handshake forces the order: slice 25 starts and waits, slice 75 fails first, and
        // only then does slice 25 throw.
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
    };
    try {
        ForEachSlice(100, 4, job);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "slice 25");
    }
    // All workers had ended before the exception reached the caller.
    EXPECT_EQ(running, 0);
}
