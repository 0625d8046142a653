// Slice-by-slice work on several threads: how many threads a load gets, which slices each one
// takes, and a run that joins every thread and carries a failure back to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

// Work on fewer bytes than this stays on the calling thread: starting threads would cost more.
constexpr uint64_t kParallelBytes = uint64_t{4} << 20;

// Threads for work on the given bytes spread over the given slices: one below kParallelBytes,
// else the hardware threads of the machine (one when unknown), never more than the slices.
int WorkerCount(uint64_t bytes, int32_t slices,
                unsigned hardware = std::thread::hardware_concurrency());

// The slices [begin, end) of worker w of count workers: contiguous stretches in ascending
// order that differ in length by at most one and together cover 0 .. slices - 1.
struct SliceStretch {
    int32_t begin;
    int32_t end;
};
SliceStretch StretchOf(int32_t slices, int workers, int w);

// Runs job(worker, slice) for every slice, each worker over its stretch in ascending order; the
// calling thread is worker 0, and when a thread cannot be started its stretch runs there too.
// Every thread has ended when it returns. Once a job throws, no worker starts a further slice,
// and the exception of the lowest slice that failed is rethrown here.
void ForEachSlice(int32_t slices, int workers, const std::function<void(int, int32_t)>& job);
