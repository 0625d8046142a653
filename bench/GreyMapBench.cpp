// The grey mapping over a 1024 x 1024 slice: the program's loop against the same loop built
// without vectorisation.
#include "core/GreyMap.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Built without tree vectorisation and kept out of line, so no caller can vectorise it when it is
// inlined; it is the scalar reference for RealToGrey.
__attribute__((optimize("no-tree-vectorize"), noinline)) void
ScalarRun(const float* values, uint8_t* grey, std::size_t count, float scale, float offset) {
    for (std::size_t i = 0; i < count; ++i)
        grey[i] = RealToGrey(values[i], scale, offset);
}

// Fastest of 20 runs, divided by count to give nanoseconds per voxel.
template <typename F> double BestNsPerVoxel(F&& f, std::size_t count) {
    double best = 1e30;
    for (int run = 0; run < 20; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count() /
            static_cast<double>(count);
        best = ns < best ? ns : best;
    }
    return best;
}

} // namespace

int main() {
    const std::size_t n = 1024 * 1024;
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = static_cast<float>(i % 4099) * 0.001f - 0.5f;
    std::vector<uint8_t> a(n), b(n);
    const double vector =
        BestNsPerVoxel([&] { RealToGreyRun(values.data(), a.data(), n, 100.0f, 0.1f); }, n);
    const double scalar =
        BestNsPerVoxel([&] { ScalarRun(values.data(), b.data(), n, 100.0f, 0.1f); }, n);
    std::printf("RealToGrey over a 1024x1024 slice: %.3f ns/voxel vectorised, %.3f ns/voxel "
                "scalar: %.1fx; results %s\n",
                vector, scalar, scalar / vector, a == b ? "identical" : "DIFFER");
    // Fails when the vectorised and scalar loops give any different grey byte.
    return a == b ? 0 : 1;
}
