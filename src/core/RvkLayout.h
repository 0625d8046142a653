// Where the images of an rvk projection file lie: a header, a dark image, a reference image,
// with scan mode 3 one further image, then the blocks of projections, repeat after repeat.
#pragma once

#include "core/ScanHeader.h"

#include <cstdint>
#include <optional>

// Columns of the reference window.
constexpr int kRvkWindowWidth = 32;
// Columns an image has beyond the image width in the header.
constexpr int kRvkExtraColumns = 64;

struct RvkGeometry {
    int16_t x;           // columns: the 16-bit sum image width + 64
    int16_t y;           // rows: the image height
    int16_t z;           // projections in a block
    bool extraImage;     // scan mode 3: one more image after the reference image
    uint64_t imageBytes; // 2 * x * y
};

// The image sizes of a header, or nothing when they give no image that holds the reference
// window (x below 32, y or z below 1).
std::optional<RvkGeometry> RvkGeometryOf(const ScanHeader& header);

// Images between the end of the reference (or the extra) image and the first projection of
// the chosen repeat and block, both counted from 1: every block of repeat 1 comes first.
// Negative when the choice lies before the first block.
int64_t RvkBlockStart(int repeat, int block, int blocks, int z);

// True when a file of the given length holds the header, the dark and reference images, the
// extra image, blockStart images and then z projections.
bool RvkFileHoldsBlock(const RvkGeometry& geometry, int64_t blockStart, uint64_t length);

// Where projection k of the block that starts blockStart images after the reference (or the
// extra) image lies in the file, in bytes; blockStart is not negative.
uint64_t RvkProjectionOffset(const RvkGeometry& geometry, int64_t blockStart, int32_t k);

// First column of the reference window: 0 with scan mode 3, else x/2 - 16.
int RvkWindowStart(int x, bool scanMode3);
