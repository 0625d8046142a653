/*
 * Turns a scan header into rvk image sizes and gives byte offsets of projections. A file's length
 * is checked in whole images, so a block's end is compared without multiplying large counts.
 */
#include "core/RvkLayout.h"

std::optional<RvkGeometry> RvkGeometryOf(const ScanHeader& header) {
    RvkGeometry g;
    // The sum is computed in int; a width whose sum passes the int16_t range wraps negative and is
    // rejected by the check below.
    g.x = static_cast<int16_t>(header.imageWidth + kRvkExtraColumns);
    g.y = header.imageHeight;
    g.z = header.projections;
    g.extraImage = header.scanMode == 3;
    if (g.x < kRvkWindowWidth || g.y < 1 || g.z < 1)
        return std::nullopt;
    g.imageBytes = 2 * static_cast<uint64_t>(g.x) * static_cast<uint64_t>(g.y);
    return g;
}

int64_t RvkBlockStart(int repeat, int block, int blocks, int z) {
    // Example: repeat 2, block 3 of 4 blocks with z = 10 gives (1 * 4 + 2) * 10 = 60 images.
    return ((int64_t{repeat} - 1) * blocks + (int64_t{block} - 1)) * z;
}

namespace {

// The dark and reference images, and with scan mode 3 the extra one.
uint64_t ImagesBeforeBlocks(const RvkGeometry& geometry) {
    return geometry.extraImage ? 3u : 2u;
}

} // namespace

bool RvkFileHoldsBlock(const RvkGeometry& geometry, int64_t blockStart, uint64_t length) {
    if (blockStart < 0 || length < kScanHeaderBytes)
        return false;
    // Counted in images, so that no product of a wild header overflows.
    const uint64_t images = (length - kScanHeaderBytes) / geometry.imageBytes;
    const uint64_t needed = ImagesBeforeBlocks(geometry) + static_cast<uint64_t>(blockStart) +
                            static_cast<uint64_t>(geometry.z);
    return needed <= images;
}

int RvkWindowStart(int x, bool scanMode3) {
    // Centres the window: x = 1088 gives 544 - 16 = 528, covering columns 528 to 559.
    return scanMode3 ? 0 : x / 2 - kRvkWindowWidth / 2;
}

uint64_t RvkProjectionOffset(const RvkGeometry& geometry, int64_t blockStart, int32_t k) {
    const uint64_t images =
        ImagesBeforeBlocks(geometry) + static_cast<uint64_t>(blockStart) + static_cast<uint64_t>(k);
    return kScanHeaderBytes + images * geometry.imageBytes;
}
