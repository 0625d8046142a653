#include "core/SliceWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <vector>

int WorkerCount(uint64_t bytes, int32_t slices, unsigned hardware) {
    if (bytes < kParallelBytes || slices < 2)
        return 1;
    const int64_t threads = std::max<int64_t>(hardware, 1);
    return static_cast<int>(std::min<int64_t>(threads, slices));
}

SliceStretch StretchOf(int32_t slices, int workers, int w) {
    const int64_t share = slices / workers;
    const int64_t extra = slices % workers;
    const int64_t begin = w * share + std::min<int64_t>(w, extra);
    return {static_cast<int32_t>(begin), static_cast<int32_t>(begin + share + (w < extra))};
}

namespace {

// What one worker did: the first slice that failed and why.
struct Outcome {
    int32_t slice = 0;
    std::exception_ptr failure;
};

void RunStretch(int32_t slices, int workers, int w, const std::function<void(int, int32_t)>& job,
                std::atomic<bool>& stop, Outcome& outcome) {
    const SliceStretch s = StretchOf(slices, workers, w);
    for (int32_t k = s.begin; k < s.end && !stop.load(std::memory_order_relaxed); ++k) {
        try {
            job(w, k);
        } catch (...) {
            outcome = {k, std::current_exception()};
            stop.store(true, std::memory_order_relaxed);
        }
    }
}

} // namespace

void ForEachSlice(int32_t slices, int workers, const std::function<void(int, int32_t)>& job) {
    workers = std::max(1, std::min<int>(workers, std::max(slices, int32_t{1})));
    std::atomic<bool> stop{false};
    std::vector<Outcome> outcomes(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    int started = 1;
    try {
        for (; started < workers; ++started)
            threads.emplace_back(RunStretch, slices, workers, started, std::cref(job),
                                 std::ref(stop), std::ref(outcomes[started]));
    } catch (const std::system_error&) {
        // Too few threads to be had: the calling thread takes the stretches left over.
    }
    RunStretch(slices, workers, 0, job, stop, outcomes[0]);
    for (int w = started; w < workers; ++w)
        RunStretch(slices, workers, w, job, stop, outcomes[w]);
    for (std::thread& t : threads)
        t.join();
    const Outcome* first = nullptr;
    for (const Outcome& o : outcomes)
        if (o.failure && (!first || o.slice < first->slice))
            first = &o;
    if (first)
        std::rethrow_exception(first->failure);
}
