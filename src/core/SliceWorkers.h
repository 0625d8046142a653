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

// Slices a worker claims at a time: about eight claims for each worker, so that a worker the
// machine slows down leaves its share to the others, and neighbouring slices stay together.
int32_t SlicesPerClaim(int32_t slices, int workers);

// Runs job(worker, slice) for every slice once, on the calling thread (worker 0) and workers - 1
// more; the workers claim runs of slices in ascending order and run each in order. When a
// thread cannot be started, the others take its share. Every thread has ended when it returns.
// Once a job throws, no worker starts a further slice, and the exception of the lowest slice
// that failed is rethrown here.
void ForEachSlice(int32_t slices, int workers, const std::function<void(int, int32_t)>& job);
