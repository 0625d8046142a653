// The box mean in its worst case, pointer and origin at opposite corners of a 1024^3 volume,
// against one pass of the processor's byte sum over the same bytes.
#include "core/ReadoutBox.h"
#include "core/ReadoutRowSum.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <immintrin.h>
#include <memory>
#include <vector>

namespace {

// Each slice is 1024 x 1024 bytes, 1 MiB, so the whole volume is 1024 slices, 1 GiB.
constexpr int kSize = 1024;
constexpr std::size_t kSliceBytes = std::size_t{kSize} * kSize;
// Each measurement is the fastest of this many rounds.
constexpr int kRounds = 7;

// One block per slice with its row table, as the document holds a volume.
struct Volume {
    // Owns the bytes of each slice; the row tables and slice entries below only point into these
    // blocks.
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<std::vector<unsigned char*>> rowTables;
    // Each entry is the data of one row table, and it stays valid because moving an inner vector
    // keeps its buffer.
    std::vector<unsigned char**> slices;

    Volume() {
        // An xorshift state with a fixed seed, so every run fills the volume with the same bytes.
        std::uint64_t state = 88172645463325252u;
        for (int z = 0; z < kSize; ++z) {
            blocks.emplace_back(new unsigned char[kSliceBytes]);
            unsigned char* block = blocks.back().get();
            for (std::size_t i = 0; i < kSliceBytes; i += 8) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                // The 8 bytes of the state go in as they lie in memory, filling the block 8 bytes
                // at a time.
                std::copy_n(reinterpret_cast<const unsigned char*>(&state), 8, block + i);
            }
            rowTables.emplace_back(kSize);
            for (int y = 0; y < kSize; ++y)
                rowTables.back()[y] = block + std::size_t{kSize} * y;
            slices.push_back(rowTables.back().data());
        }
    }
};

// Subtracting zero with _mm256_sad_epu8 sums each group of 8 bytes into a 64-bit lane; n must be a
// multiple of 32, as kSliceBytes is, and the loads need no alignment.
__attribute__((target("avx2"))) std::uint64_t SadPassAvx2(const unsigned char* p, std::size_t n) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sum = zero;
    for (std::size_t i = 0; i < n; i += 32)
        sum = _mm256_add_epi64(
            sum,
            _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), zero));
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
    // The four lane totals together are the sum of all n bytes.
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// The same sum 16 bytes at a time, for processors without AVX2.
std::uint64_t SadPassSse2(const unsigned char* p, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = zero;
    for (std::size_t i = 0; i < n; i += 16)
        sum = _mm_add_epi64(
            sum, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zero));
    alignas(16) std::uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sum);
    return lanes[0] + lanes[1];
}

// Adding each result into sink keeps the work from being discarded; the result is the smallest
// time over kRounds rounds.
template <typename F> double BestSeconds(F&& run, std::uint64_t& sink) {
    double best = 1e30;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        sink += run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main() {
    const bool avx2 = CpuHasAvx2();
    std::printf("byte sum: %s\n", avx2 ? "AVX2 _mm256_sad_epu8" : "SSE2 _mm_sad_epu8");
    Volume volume;
    const SliceTableRows rows(volume.slices.data(), {kSize, kSize, kSize});
    std::uint64_t sink = 0;

    const auto pass = avx2 ? SadPassAvx2 : SadPassSse2;
    std::uint64_t passSum = 0;
    const double sad = BestSeconds(
        [&] {
            // Reset every round, so after the loop passSum holds the total of one full pass, which
            // gives the expected mean below.
            passSum = 0;
            for (const auto& block : volume.blocks)
                passSum += pass(block.get(), kSliceBytes);
            return passSum;
        },
        sink);
    // Box from the far corner to an origin; its mean into mean.
    const auto boxFrom = [&](Voxel origin, double& mean) {
        return BestSeconds(
            [&] {
                // The far corner is fixed; with origin {0,0,0} the box spans every voxel, and with
                // origin {1,0,0} each row is read 1023 of 1024 bytes.
                mean = BoxMean(rows, {kSize - 1, kSize - 1, kSize - 1}, origin);
                return static_cast<std::uint64_t>(mean);
            },
            sink);
    };
    double mean = 0.0;
    double narrowMean = 0.0;
    const double box = boxFrom({0, 0, 0}, mean);
    const double narrow = boxFrom({1, 0, 0}, narrowMean);
    const double plain = BestSeconds(
        [&] {
            std::uint64_t sum = 0;
            for (const auto& block : volume.blocks)
                sum += SumRowPlain(block.get(), kSliceBytes);
            return sum;
        },
        sink);

    // Total byte sum over 1024^3 voxels, the mean the full box must reproduce.
    const double expected = static_cast<double>(passSum) / (double(kSliceBytes) * kSize);
    std::printf("volume %d^3, best of %d runs\n", kSize, kRounds);
    std::printf("one SAD pass over the bytes     %8.1f ms  (%.1f GB/s)\n", sad * 1e3,
                double(kSliceBytes) * kSize / sad / 1e9);
    std::printf("box mean, opposite corners      %8.1f ms  ratio %.3f\n", box * 1e3, box / sad);
    std::printf("box mean, x 1..%d, row by row %8.1f ms  ratio %.3f\n", kSize - 1, narrow * 1e3,
                narrow / sad);
    std::printf("plain byte loop                 %8.1f ms  ratio %.3f\n", plain * 1e3, plain / sad);
    // The check needs exact equality; only the full box's mean is checked, not narrowMean.
    std::printf("mean %.6f, pass mean %.6f %s (%llu)\n", mean, expected,
                mean == expected ? "equal" : "DIFFERENT", static_cast<unsigned long long>(sink));
    return mean == expected ? 0 : 1;
}
