// The cut of each plane out of a large volume against memcpy and a plain one-byte-a-line loop.
//
//   PlaneCutBench VOLUME.qel
#include "BenchVolume.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kRounds = 24;

// Reads far more than the caches hold, so that the next round starts cold.
void EvictCaches() {
    static std::vector<unsigned char> sweep(std::size_t{256} << 20, 1);
    static volatile unsigned sink = 0;
    unsigned sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += 64)
        sum += sweep[i];
    sink = sink + sum;
}

// Best time of the rounds, each started with cold caches and given its round number.
template <typename F> double Best(F&& round) {
    double best = 1e30;
    for (int i = 0; i < kRounds; ++i) {
        EvictCaches();
        const double start = Now();
        round(i);
        best = std::min(best, Now() - start);
    }
    return best;
}

// A slice index for the round, spread over the axis so that no round finds the last one's
// lines in the cache.
int Spread(int round, int size) {
    return static_cast<int>((round * 67LL + size / 3) % size);
}

void Run(BenchVolume& bench) {
    CQuarvelView& view = bench.m_view;
    unsigned char*** volume = bench.m_doc.GetVolume();
    const int sx = view.m_nSizeX;
    const int sy = view.m_nSizeY;
    const int sz = view.m_nSizeZ;

    // memcpy of the bytes of an XY plane from one slice block, in one piece and row by row;
    // the faster of the two is the memcpy speed.
    std::vector<unsigned char> target(static_cast<std::size_t>(sx) * std::max(sy, sz));
    const double block = Best([&](int i) {
        std::memcpy(target.data(), bench.m_doc.m_slices[Spread(i, sz)],
                    static_cast<std::size_t>(sx) * sy);
    });
    const double rowwise = Best([&](int i) {
        const unsigned char* source = bench.m_doc.m_slices[Spread(i, sz)];
        for (int y = 0; y < sy; ++y)
            std::memcpy(&target[static_cast<std::size_t>(y) * sx],
                        source + static_cast<std::size_t>(y) * sx, sx);
    });
    // memcpy of the rows an XZ plane is made of, each from its own slice.
    const double scattered = Best([&](int i) {
        const int y = Spread(i, sy);
        for (int z = 0; z < sz; ++z)
            std::memcpy(&target[static_cast<std::size_t>(z) * sx], volume[z][y], sx);
    });
    const double copy = std::min(block, rowwise);
    const double bandwidth = static_cast<double>(sx) * sy / copy;

    struct Plane {
        const char* name;
        int code;
        int* position;
        int size;
    };
    const Plane planes[] = {{"XY", PLANE_XY, &view.m_nPosZ, sz},
                            {"XZ", PLANE_XZ, &view.m_nPosY, sy},
                            {"YZ", PLANE_YZ, &view.m_nPosX, sx}};
    double times[3] = {};
    for (int p = 0; p < 3; ++p) {
        view.m_nPlane = planes[p].code;
        view.FillImage();
        times[p] = Best([&](int i) {
            *planes[p].position = Spread(i, planes[p].size);
            view.FillImage();
        });
    }
    const double pixelsXY = static_cast<double>(sx) * sy;
    std::printf("memcpy of a %d x %d slice: %.3f ms in one piece, %.3f ms row by row "
                "(%.2f GB/s)\n",
                sx, sy, block * 1e3, rowwise * 1e3, bandwidth / 1e9);
    std::printf("FillImage XY: %.3f ms, %.2f x memcpy\n", times[0] * 1e3, times[0] / copy);
    const double copyXZ = copy * sz / sy;
    std::printf("FillImage XZ: %.3f ms, %.2f x memcpy of as many bytes, %.2f x memcpy of the "
                "same rows (%.3f ms)\n",
                times[1] * 1e3, times[1] / copyXZ, times[1] / scattered, scattered * 1e3);

    // One byte from each of the same lines: the latency-bound floor of a YZ cut.
    unsigned sum = 0;
    const double reference = Best([&](int i) {
        const int x = Spread(i, sx);
        for (int z = 0; z < sz; ++z) {
            unsigned char* const* slice = volume[z];
            for (int y = 0; y < sy; ++y)
                sum += slice[y][x];
        }
    });
    const double lines = static_cast<double>(sy) * sz;
    const double limit = lines * 64 / bandwidth;
    std::printf("FillImage YZ: %.3f ms, %.1f x XY per pixel\n", times[2] * 1e3,
                (times[2] / lines) / (times[0] / pixelsXY));
    std::printf("  reference loop, one byte a line: %.3f ms; FillImage YZ is %.2f x it\n",
                reference * 1e3, times[2] / reference);
    std::printf("  bandwidth limit (%.0f lines of 64 bytes at memcpy speed): %.3f ms; "
                "FillImage YZ is %.2f x it\n",
                lines, limit * 1e3, times[2] / limit);
    // The sum keeps the reference loop from being optimised away.
    std::printf("  (reference checksum %u)\n", sum);
}

} // namespace

int main(int argc, char** argv) {
    return RunOnVolume(argc, argv, Run);
}
