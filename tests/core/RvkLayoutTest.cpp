/*
 * Checks how an RVK scan header becomes a volume geometry and a file layout. The volume has 64
 * more columns than the image, one row per image row and one slice per projection. A scan mode of
 * 3 marks an extra image. Images of imageBytes follow a 512-byte header: first the dark and flat
 * images (plus the extra one), then the projections of each block in turn.
 */
#include "core/RvkLayout.h"

#include <gtest/gtest.h>

namespace {

// Sets only the four sizing fields and leaves the rest of ScanHeader at its defaults.
ScanHeader RvkHeader(int width, int height, int projections, int scanMode = 0) {
    ScanHeader h;
    h.imageWidth = static_cast<int16_t>(width);
    h.imageHeight = static_cast<int16_t>(height);
    h.projections = static_cast<int16_t>(projections);
    h.scanMode = static_cast<int16_t>(scanMode);
    return h;
}

} // namespace

TEST(RvkLayout, A1000By800ImageGivesA1064By800Volume) {
    const std::optional<RvkGeometry> g = RvkGeometryOf(RvkHeader(1000, 800, 360));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 1064);
    EXPECT_EQ(g->y, 800);
    EXPECT_EQ(g->z, 360);
    EXPECT_FALSE(g->extraImage);
    EXPECT_EQ(g->imageBytes, 2u * 1064 * 800);
    // The 32-column reference window is centred, (1064 - 32) / 2 = 516, unless the second argument
    // asks for column 0.
    EXPECT_EQ(RvkWindowStart(g->x, false), 516); // columns 516 .. 547
    EXPECT_EQ(RvkWindowStart(g->x, true), 0);
    EXPECT_TRUE(RvkGeometryOf(RvkHeader(1000, 800, 360, 3))->extraImage);
}

TEST(RvkLayout, SizesThatGiveNoImageAreRefused) {
    struct Case {
        int width, height, projections;
        bool image;
    };
    // The width is the header's value plus 64, worked out in 16 bits. So -32 leaves 32 columns,
    // and 32767 + 64 wraps to a negative width.
    const Case cases[] = {
        {-32, 1, 1, true},    // 32 columns: just the reference window
        {-33, 1, 1, false},   // 31 columns
        {-64, 5, 5, false},   // no columns
        {32767, 5, 5, false}, // the 16-bit sum wraps below zero
        {10, 0, 5, false},    {10, -3, 5, false}, {10, 5, 0, false}, {10, 5, -1, false},
    };
    for (const Case& c : cases) {
        const std::optional<RvkGeometry> g =
            RvkGeometryOf(RvkHeader(c.width, c.height, c.projections));
        EXPECT_EQ(g.has_value(), c.image) << c.width << " " << c.height << " " << c.projections;
    }
}

TEST(RvkLayout, BlocksOfRepeatOneComeFirst) {
    // The start is ((first - 1) * third + second - 1) * fourth, counted in projection images. For
    // example, (2, 3, 3, 10) gives (3 + 2) * 10 = 50. A second argument of 0 gives a negative
    // start.
    EXPECT_EQ(RvkBlockStart(1, 1, 3, 10), 0);
    EXPECT_EQ(RvkBlockStart(1, 2, 3, 10), 10);
    EXPECT_EQ(RvkBlockStart(2, 1, 3, 10), 30);
    EXPECT_EQ(RvkBlockStart(2, 3, 3, 10), 50);
    EXPECT_EQ(RvkBlockStart(32767, 32767, 32767, 32767), (int64_t{32766} * 32767 + 32766) * 32767);
    EXPECT_LT(RvkBlockStart(1, 0, 3, 10), 0);
}

TEST(RvkLayout, TheFileMustHoldEveryImageOfTheBlock) {
    // A width of -32 leaves 32 columns, so 2 rows * 32 * 2 bytes = 128 bytes per image.
    const RvkGeometry plain = *RvkGeometryOf(RvkHeader(-32, 2, 3)); // 128-byte images
    const RvkGeometry mode3 = *RvkGeometryOf(RvkHeader(-32, 2, 3, 3));
    const uint64_t image = plain.imageBytes;
    // A block at 0 needs the header, the dark and flat images, and 3 projections: 5 images. Mode 3
    // needs a sixth image, and a block starting at 3 needs 8.
    EXPECT_TRUE(RvkFileHoldsBlock(plain, 0, 512 + 5 * image));
    EXPECT_FALSE(RvkFileHoldsBlock(plain, 0, 512 + 5 * image - 1));
    EXPECT_FALSE(RvkFileHoldsBlock(mode3, 0, 512 + 5 * image));
    EXPECT_TRUE(RvkFileHoldsBlock(mode3, 0, 512 + 6 * image));
    EXPECT_TRUE(RvkFileHoldsBlock(plain, 3, 512 + 8 * image));
    EXPECT_FALSE(RvkFileHoldsBlock(plain, 3, 512 + 8 * image - 1));
    EXPECT_FALSE(RvkFileHoldsBlock(plain, -1, 512 + 8 * image));
    EXPECT_FALSE(RvkFileHoldsBlock(plain, 0, 100));
    const RvkGeometry huge = *RvkGeometryOf(RvkHeader(32700, 32767, 32767));
    // With this geometry the block's end cannot be represented in 64 bits, and the check must
    // refuse it rather than accept a wrapped size.
    EXPECT_FALSE(RvkFileHoldsBlock(huge, RvkBlockStart(32767, 32767, 32767, 32767), UINT64_MAX));
}

TEST(RvkLayout, ProjectionsFollowTheImagesBeforeTheirBlock) {
    const RvkGeometry plain = *RvkGeometryOf(RvkHeader(-32, 2, 3)); // 128-byte images
    const RvkGeometry mode3 = *RvkGeometryOf(RvkHeader(-32, 2, 3, 3));
    // Projections come after the 2 leading images, or 3 in mode 3. Projection 2 of the block at 3
    // is image 2 + 3 + 2 = 7.
    EXPECT_EQ(RvkProjectionOffset(plain, 0, 0), 512u + 2 * 128);
    EXPECT_EQ(RvkProjectionOffset(mode3, 0, 0), 512u + 3 * 128);
    EXPECT_EQ(RvkProjectionOffset(plain, 3, 2), 512u + 7 * 128);
    // The last projection of a file that just holds the block ends at the file's end.
    EXPECT_EQ(RvkProjectionOffset(mode3, 3, 2) + 128, 512u + 9 * 128);
    EXPECT_TRUE(RvkFileHoldsBlock(mode3, 3, 512 + 9 * 128));
    const RvkGeometry huge = *RvkGeometryOf(RvkHeader(32700, 32767, 32767));
    const int64_t last = RvkBlockStart(32767, 32767, 32767, 32767);
    // The expectation uses the same formula in uint64_t arithmetic.
    EXPECT_EQ(RvkProjectionOffset(huge, last, 32766),
              512 + (2 + static_cast<uint64_t>(last) + 32766) * huge.imageBytes);
}
