/*
 * Adds up a run of bytes. The header defines QUARVEL_ROW_SUM_SAD on x86-64, so it must be included
 * before the #if. With that macro, SumRow calls an AVX2 or SSE2 form, and without it the plain
 * loop. Both vector forms add groups of 8 bytes and leave the remainder to a narrower form.
 */
#include "core/ReadoutRowSum.h"

#if defined(QUARVEL_ROW_SUM_SAD)
#include <immintrin.h>
#endif

// This also finishes the SSE2 form's last 0 to 15 bytes; a count of 0 gives 0.
std::uint64_t SumRowPlain(const unsigned char* row, std::size_t count) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += row[i];
    return sum;
}

#if defined(QUARVEL_ROW_SUM_SAD)

namespace {

// 32 zero bytes, then 32 bytes of all ones: 32 bytes from offset n keep the last n.
alignas(64) const unsigned char kTailMask[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

} // namespace

// The sum of absolute differences against zero adds each group of 8 bytes into a 64-bit lane.
std::uint64_t SumRowSse2(const unsigned char* row, std::size_t count) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i b = zero;
    std::size_t i = 0;
    // A count of 50 takes one 32-byte step and one 16-byte step, then leaves 2 bytes to the plain
    // loop.
    for (; i + 32 <= count; i += 32) {
        const __m128i* p = reinterpret_cast<const __m128i*>(row + i);
        a = _mm_add_epi64(a, _mm_sad_epu8(_mm_loadu_si128(p), zero));
        b = _mm_add_epi64(b, _mm_sad_epu8(_mm_loadu_si128(p + 1), zero));
    }
    if (i + 16 <= count) {
        a = _mm_add_epi64(
            a, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), zero));
        i += 16;
    }
    const __m128i s = _mm_add_epi64(a, b);
    // Each register holds two 64-bit lane sums; the shift by 8 bytes brings the high lane down.
    const std::uint64_t lanes = static_cast<std::uint64_t>(_mm_cvtsi128_si64(s)) +
                                static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(s, 8)));
    return lanes + SumRowPlain(row + i, count - i);
}

// The target attribute compiles only this function for AVX2, so SumRow calls it only where
// CpuHasAvx2 is true.
__attribute__((target("avx2"))) std::uint64_t SumRowAvx2(const unsigned char* row,
                                                         std::size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i a = zero;
    __m256i b = zero;
    __m256i c = zero;
    __m256i d = zero;
    std::size_t i = 0;
    // Four independent accumulators take 128 bytes per step, and the loop below then takes 32-byte
    // steps.
    for (; i + 128 <= count; i += 128) {
        const __m256i* p = reinterpret_cast<const __m256i*>(row + i);
        a = _mm256_add_epi64(a, _mm256_sad_epu8(_mm256_loadu_si256(p), zero));
        b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_loadu_si256(p + 1), zero));
        c = _mm256_add_epi64(c, _mm256_sad_epu8(_mm256_loadu_si256(p + 2), zero));
        d = _mm256_add_epi64(d, _mm256_sad_epu8(_mm256_loadu_si256(p + 3), zero));
    }
    for (; i + 32 <= count; i += 32) {
        a = _mm256_add_epi64(
            a,
            _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)), zero));
    }
    // The load from row + count - 32 stays inside the run only when count >= 32. With count 40,
    // rest is 8, and the mask from offset 8 zeroes the 24 bytes already summed.
    if (i < count && count >= 32) {
        // The last 32 bytes of the run, with the ones already summed masked off.
        const std::size_t rest = count - i;
        const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + count - 32));
        const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kTailMask + rest));
        a = _mm256_add_epi64(a, _mm256_sad_epu8(_mm256_and_si256(last, mask), zero));
        i = count;
    }
    const __m256i s4 = _mm256_add_epi64(_mm256_add_epi64(a, b), _mm256_add_epi64(c, d));
    const __m128i s2 = _mm_add_epi64(_mm256_castsi256_si128(s4), _mm256_extracti128_si256(s4, 1));
    const std::uint64_t lanes =
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(s2)) +
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s2, s2)));
    // After the masked tail this call gets no bytes; a run under 32 bytes comes here whole.
    return lanes + SumRowSse2(row + i, count - i);
}

bool CpuHasAvx2() {
    // Fills the data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

std::uint64_t SumRow(const unsigned char* row, std::size_t count) {
    // The form is chosen on the first call only, since C++ initialises a function-local static
    // once, even across threads.
    static const auto sum = CpuHasAvx2() ? SumRowAvx2 : SumRowSse2;
    return sum(row, count);
}

#else

std::uint64_t SumRow(const unsigned char* row, std::size_t count) {
    return SumRowPlain(row, count);
}

#endif
