/*
 * Tests the cutting of one axis-aligned plane from an 8-bit volume into the rows of an indexed
 * DIB, along with the helpers that give the image's size, stride, slice and in-plane position.
 * SmallVolume builds the three-level pointer table [z][y][x] that CutPlane reads, with each voxel
 * computable from its coordinates. Image gives rows padded to DibStride and pre-filled with a
 * marker, so any byte the cut leaves untouched stays visible. Tests compare each pixel with
 * VoxelValue and check that rejected calls leave every marker byte in place.
 */
#include "core/PlaneCut.h"
#include "core/Dib.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A volume [z][y][x] whose voxel is x + 10 y + 50 z, with the document's three-level tables.
class SmallVolume {
public:
    // m_rows holds y * z pointers into the one buffer m_bytes, and m_slices points at each slice's
    // run of m_rows. The vectors must not be resized after construction, or these pointers would
    // dangle.
    explicit SmallVolume(VolumeSize size)
        : m_size(size), m_bytes(static_cast<std::size_t>(size.x) * size.y * size.z),
          m_rows(static_cast<std::size_t>(size.y) * size.z), m_slices(size.z) {
        for (int z = 0; z < size.z; ++z) {
            for (int y = 0; y < size.y; ++y) {
                unsigned char* row = &m_bytes[(static_cast<std::size_t>(z) * size.y + y) * size.x];
                m_rows[z * size.y + y] = row;
                for (int x = 0; x < size.x; ++x)
                    row[x] = static_cast<unsigned char>(x + 10 * y + 50 * z);
            }
            m_slices[z] = &m_rows[static_cast<std::size_t>(z) * size.y];
        }
    }
    // The returned table points into this object's vectors, so it is valid only while the volume
    // lives.
    const unsigned char* const* const* Table() const { return m_slices.data(); }

private:
    VolumeSize m_size;
    std::vector<unsigned char> m_bytes;
    std::vector<unsigned char*> m_rows;
    std::vector<unsigned char**> m_slices;
};

// An image of the plane's size with a stride of 4 bytes, filled with a marker.
struct Image {
    // Each row begins DibStride(w) bytes after the previous one. Width 3, for example, gives a
    // stride of 4, so byte 3 of every row is padding.
    Image(int w, int h) : width(w), height(h), bytes(DibStride(w) * h, 0xEE), rows(h) {
        for (int r = 0; r < h; ++r)
            rows[r] = &bytes[static_cast<std::size_t>(r) * DibStride(w)];
    }
    int width;
    int height;
    std::vector<unsigned char> bytes;
    std::vector<unsigned char*> rows;
};

constexpr VolumeSize kSize = {3, 4, 5};
// Position (2, 1, 3) lies inside the 3 x 4 x 5 volume, so the slice for every plane is valid.
constexpr Voxel kPosition = {2, 1, 3};

unsigned char VoxelValue(int x, int y, int z) {
    return static_cast<unsigned char>(x + 10 * y + 50 * z);
}

} // namespace

TEST(PlaneCut, StrideRoundsTheWidthUpToFour) {
    // The stride is the width rounded up to a multiple of 4, so 5 becomes 8 and 1023 becomes 1024.
    const int widths[][2] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {1023, 1024}};
    for (const auto& w : widths)
        EXPECT_EQ(DibStride(w[0]), w[1]) << w[0];
}

TEST(PlaneCut, ImageSizeAndSliceOfEachPlane) {
    struct Case {
        int plane, width, height, slice, h, v;
    };
    // XY images are x by y and cut at z, XZ images are x by z cut at y, and YZ images are y by z
    // cut at x. h and v are the position's coordinates along the image's columns and rows.
    const Case cases[] = {
        {PLANE_XY, 3, 4, 3, 2, 1}, {PLANE_XZ, 3, 5, 1, 2, 3}, {PLANE_YZ, 4, 5, 2, 1, 3}};
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(PlaneImageSize(c.plane, kSize, w, h));
        EXPECT_EQ(w, c.width) << c.plane;
        EXPECT_EQ(h, c.height) << c.plane;
        EXPECT_EQ(PlaneSlice(c.plane, kPosition), c.slice) << c.plane;
        EXPECT_EQ(InPlane(c.plane, kPosition).h, c.h) << c.plane;
        EXPECT_EQ(InPlane(c.plane, kPosition).v, c.v) << c.plane;
    }
    // Plane 4 is unknown, so the call returns false and leaves w and h at 7.
    int w = 7;
    int h = 7;
    EXPECT_FALSE(PlaneImageSize(4, kSize, w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 7);
}

TEST(PlaneCut, EachPlaneTakesItsAxesAndKeepsThePaddingZero) {
    const SmallVolume volume(kSize);
    struct Case {
        int plane;
        unsigned char (*expected)(int r, int h);
    };
    // Image row r is y for XY and z for the other planes, and column h is the remaining axis, so
    // row 0 holds the lowest coordinate.
    const Case cases[] = {
        {PLANE_XY, [](int r, int h) { return VoxelValue(h, r, kPosition.z); }},
        {PLANE_XZ, [](int r, int h) { return VoxelValue(h, kPosition.y, r); }},
        {PLANE_YZ, [](int r, int h) { return VoxelValue(kPosition.x, h, r); }},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        PlaneImageSize(c.plane, kSize, w, h);
        Image image(w, h);
        // The padding is zeroed before the cut, so the later check shows only that it ends up
        // zero, not that CutPlane clears it.
        for (int r = 0; r < h; ++r)
            std::fill(image.rows[r] + w, image.rows[r] + DibStride(w), 0);
        CutPlane(volume.Table(), kSize, c.plane, kPosition, image.rows.data(), w, h);
        for (int r = 0; r < h; ++r) {
            for (int col = 0; col < w; ++col)
                ASSERT_EQ(image.rows[r][col], c.expected(r, col))
                    << "plane " << c.plane << " row " << r << " column " << col;
            for (int pad = w; pad < DibStride(w); ++pad)
                ASSERT_EQ(image.rows[r][pad], 0);
        }
    }
    // This fresh YZ image keeps 0xEE in its padding. The check reads the pixel for y 1 at z 2.
    Image yz(4, 5);
    CutPlane(volume.Table(), kSize, PLANE_YZ, kPosition, yz.rows.data(), 4, 5);
    EXPECT_EQ(yz.rows[2][1], VoxelValue(kPosition.x, 1, 2));
}

TEST(PlaneCut, YzGatherOfTallColumnsPastThePrefetchDistance) {
    // Each YZ row gathers 40 voxels through 40 different row pointers. Values such as 1 + 390 +
    // 100 = 491 wrap modulo 256 (to 235) the same way in the volume and in VoxelValue.
    const VolumeSize size = {2, 40, 3};
    const SmallVolume volume(size);
    Image image(40, 3);
    CutPlane(volume.Table(), size, PLANE_YZ, {1, 0, 0}, image.rows.data(), 40, 3);
    for (int r = 0; r < 3; ++r)
        for (int h = 0; h < 40; ++h)
            ASSERT_EQ(image.rows[r][h], VoxelValue(1, h, r));
}

TEST(PlaneCut, CutsNothingItCannotReadOrHold) {
    const SmallVolume volume(kSize);
    struct Case {
        const char* what;
        VolumeSize size;
        int plane;
        Voxel position;
        int width, height;
    };
    // Each case must leave every byte, padding included, at 0xEE. The cases are plane 0, a height
    // of 5 where XY needs 4, z 5 (one past the last slice), x -1 for YZ, and a volume with no
    // slices.
    const Case cases[] = {
        {"invalid plane", kSize, 0, kPosition, 3, 4},
        {"image of another size", kSize, PLANE_XY, kPosition, 3, 5},
        {"slice above the volume", kSize, PLANE_XY, {0, 0, 5}, 3, 4},
        {"slice below the volume", kSize, PLANE_YZ, {-1, 0, 0}, 4, 5},
        {"no voxels", {3, 4, 0}, PLANE_XY, {0, 0, 0}, 3, 4},
    };
    for (const Case& c : cases) {
        Image image(c.width, c.height);
        CutPlane(volume.Table(), c.size, c.plane, c.position, image.rows.data(), c.width, c.height);
        for (unsigned char b : image.bytes)
            ASSERT_EQ(b, 0xEE) << c.what;
    }
}

TEST(PlaneCut, HeaderOfTheIndexedImage) {
    // The expected header is the 40-byte BITMAPINFOHEADER for an uncompressed 8-bit image with a
    // positive height, meaning bottom-up rows, and a 256-colour table.
    const BITMAPINFOHEADER h = IndexedDibHeader(5, 7);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 7);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 0u);
    EXPECT_EQ(h.biXPelsPerMeter, 0);
    EXPECT_EQ(h.biYPelsPerMeter, 0);
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biClrImportant, 0u);
}
