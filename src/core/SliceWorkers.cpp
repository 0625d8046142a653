/*
 * Splits per-slice work across threads. WorkerCount and SlicesPerClaim size the run, and
 * ForEachSlice starts the extra threads, runs worker 0 on the caller and joins them. The workers
 * share one Claims record: an atomic counter hands out runs of perClaim slices, and a stop flag
 * ends further claims after a failure. Each worker writes only its own Outcome slot. After the
 * join, the lowest failing slice decides which exception is rethrown.
 */
#include "core/SliceWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

int WorkerCount(uint64_t bytes, int32_t slices, unsigned hardware) {
    if (bytes < kParallelBytes || slices < 2)
        return 1;
    const int64_t threads = std::max<int64_t>(hardware, 1);
    return static_cast<int>(std::min<int64_t>(threads, slices));
}

int32_t SlicesPerClaim(int32_t slices, int workers) {
    // Example: 1000 slices on 4 workers gives 1000 / 32 = 31 slices per claim; 20 slices on 4
    // workers gives 0, raised to 1.
    return static_cast<int32_t>(std::max<int64_t>(1, slices / (int64_t{workers} * 8)));
}

namespace {

// What one worker did: the first slice that failed and why.
struct Outcome {
    int32_t slice = 0;
    std::exception_ptr failure;
};

// The work the workers share: the next slice to claim and whether one has failed.
struct Claims {
    int32_t slices;
    int32_t perClaim;
    std::atomic<int64_t> next{0};
    std::atomic<bool> stop{false};
};

void RunClaims(int w, const std::function<void(int, int32_t)>& job, Claims& claims,
               Outcome& outcome) {
    while (!claims.stop.load(std::memory_order_relaxed)) {
        // The counter can run several claims past the end; it is 64-bit, so that overshoot cannot
        // wrap.
        const int64_t begin = claims.next.fetch_add(claims.perClaim, std::memory_order_relaxed);
        if (begin >= claims.slices)
            return;
        const int64_t end = std::min<int64_t>(claims.slices, begin + claims.perClaim);
        for (int32_t k = static_cast<int32_t>(begin);
             k < end && !claims.stop.load(std::memory_order_relaxed); ++k) {
            try {
                job(w, k);
            } catch (...) {
                // Setting stop also ends this inner loop, so each worker keeps at most one
                // failure.
                outcome = {k, std::current_exception()};
                claims.stop.store(true, std::memory_order_relaxed);
            }
        }
    }
}

} // namespace

void ForEachSlice(int32_t slices, int workers, const std::function<void(int, int32_t)>& job) {
    // Clamps workers to between 1 and slices, so no thread starts that could find no slice; with 0
    // slices the single worker returns at once.
    workers = std::max(1, std::min<int>(workers, std::max(slices, int32_t{1})));
    Claims claims;
    claims.slices = slices;
    claims.perClaim = SlicesPerClaim(slices, workers);
    std::vector<Outcome> outcomes(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    try {
        for (int w = 1; w < workers; ++w)
            threads.emplace_back(RunClaims, w, std::cref(job), std::ref(claims),
                                 std::ref(outcomes[w]));
    } catch (const std::exception&) {
        // No thread or no memory for one more: the threads that run take every claim.
    }
    RunClaims(0, job, claims, outcomes[0]);
    for (std::thread& t : threads)
        t.join();
    const Outcome* first = nullptr;
    for (const Outcome& o : outcomes)
        if (o.failure && (!first || o.slice < first->slice))
            first = &o;
    if (first)
        std::rethrow_exception(first->failure);
}
