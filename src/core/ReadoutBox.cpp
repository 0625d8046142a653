/*
 * Computes grey-level means over boxes of the volume. Mean27 and BoxMean clamp their voxels,
 * choose the box bounds and hand them to SumBox, which walks the rows through VoxelRows and adds
 * them with SumRow. GreySum carries the integer sum and voxel count until Mean divides them.
 */
#include "core/ReadoutBox.h"
#include "core/ReadoutRowSum.h"

#include <algorithm>
#include <limits>

namespace {

// The block's extent on an axis of n voxels around c (0 <= c < n).
void BlockAxis(int c, int n, int& lo, int& hi) {
    // With 1 or 2 voxels the whole axis is the block: n = 2 gives 0 .. 1.
    if (n < 3) {
        lo = 0;
        hi = n - 1;
        return;
    }
    // Keeping the centre in 1 .. n - 2 keeps the block inside: n = 5 with c = 0 gives 0 .. 2, and
    // with c = 4 gives 2 .. 4.
    const int centre = std::clamp(c, 1, n - 2);
    lo = centre - 1;
    hi = centre + 1;
}

} // namespace

double GreySum::Mean() const {
    if (count == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(sum) / static_cast<double>(count);
}

GreySum SumBox(const VoxelRows& rows, Voxel lo, Voxel hi) {
    const std::size_t width = static_cast<std::size_t>(hi.x - lo.x + 1);
    GreySum total{0, 0};
    // Runs of the box that follow each other in memory (whole rows of one slice block) are
    // summed as one run.
    const unsigned char* run = nullptr;
    std::size_t length = 0;
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            const unsigned char* next = rows.Row(y, z) + lo.x;
            // A row extends the run only when it starts exactly where the run ends, which needs
            // the box to span whole rows that lie back to back.
            if (run && run + length == next) {
                length += width;
                continue;
            }
            if (run)
                total.sum += SumRow(run, length);
            run = next;
            length = width;
        }
    }
    if (run)
        total.sum += SumRow(run, length);
    // The count comes from the bounds, not from the runs: a 3 x 3 x 3 box gives 27.
    total.count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(hi.y - lo.y + 1) *
                  static_cast<std::uint64_t>(hi.z - lo.z + 1);
    return total;
}

Voxel ClampToVolume(Voxel voxel, VolumeSize size) {
    // std::clamp needs size - 1 >= 0, so every axis must hold a voxel.
    return {std::clamp(voxel.x, 0, size.x - 1), std::clamp(voxel.y, 0, size.y - 1),
            std::clamp(voxel.z, 0, size.z - 1)};
}

double Mean27(const VoxelRows& rows, Voxel voxel) {
    const VolumeSize size = rows.Size();
    if (!size.HasVoxels())
        return GreySum{0, 0}.Mean();
    const Voxel c = ClampToVolume(voxel, size);
    Voxel lo{}, hi{};
    BlockAxis(c.x, size.x, lo.x, hi.x);
    BlockAxis(c.y, size.y, lo.y, hi.y);
    BlockAxis(c.z, size.z, lo.z, hi.z);
    return SumBox(rows, lo, hi).Mean();
}

double BoxMean(const VoxelRows& rows, Voxel voxel, Voxel origin) {
    const VolumeSize size = rows.Size();
    if (!size.HasVoxels())
        return GreySum{0, 0}.Mean();
    const Voxel a = ClampToVolume(voxel, size);
    const Voxel b = ClampToVolume(origin, size);
    const Voxel lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Voxel hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return SumBox(rows, lo, hi).Mean();
}
