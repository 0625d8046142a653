/*
 * Checks CropHeader and WriteCrop, which cut a box out of a loaded volume and write it, header
 * first, in one of three axis orders; it also checks NameIsRealQel. Volume builds test data as a
 * slice table, a row table and one contiguous block, so the same data can be passed to WriteCrop
 * as pointers and compared as a flat file. Bytes captures everything WriteCrop writes and counts
 * the calls. Source maps each written voxel back to the loaded voxel it must equal, and every
 * order check walks the output with X fastest, then Y, then Z.
 */
#include "core/CropWriter.h"
#include "core/LittleEndian.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A volume with the document's three-level layout: slice table, row table, one block.
template <class T> struct Volume {
    // Each row pointer points into data at (k * y + j) * x, and each slice points at its first
    // row, so Voxels()[k][j][i] reads the same value as data[(k * y + j) * x + i]. The sizes go
    // into 16-bit header fields.
    Volume(int x, int y, int z, T (*value)(int, int, int)) {
        header.xSize = static_cast<int16_t>(x);
        header.ySize = static_cast<int16_t>(y);
        header.zSize = static_cast<int16_t>(z);
        data.resize(static_cast<std::size_t>(x) * y * z);
        rows.resize(static_cast<std::size_t>(y) * z);
        slices.resize(static_cast<std::size_t>(z));
        for (int k = 0; k < z; ++k) {
            for (int j = 0; j < y; ++j) {
                rows[k * y + j] = &data[(static_cast<std::size_t>(k) * y + j) * x];
                for (int i = 0; i < x; ++i)
                    rows[k * y + j][i] = value(i, j, k);
            }
            slices[k] = &rows[static_cast<std::size_t>(k) * y];
        }
    }
    const T* const* const* Voxels() const { return slices.data(); }

    ScanHeader header;
    std::vector<T> data;
    std::vector<T*> rows;
    std::vector<T**> slices;
};

// Encodes the coordinates into the value so that a wrong voxel is recognisable: (19, 20, 30) gives
// 302019.25. Values stay below 2^21, so the quarter remains exact in float.
float RealValue(int x, int y, int z) {
    return static_cast<float>(x + 100 * y + 10000 * z) + 0.25f;
}
// The cast wraps the sum modulo 256, so different voxels can share a value; the float volume is
// checked alongside it.
unsigned char ByteValue(int x, int y, int z) {
    return static_cast<unsigned char>(x * 7 + y * 3 + z * 11);
}

struct Bytes : ByteSink {
    void Write(const void* p, std::size_t n) override {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
        ++writes;
    }
    std::vector<unsigned char> out;
    int writes = 0;
};

// Inclusive bounds x 10..19, y 20..39 and z 30..59: a box 10 by 20 by 30 voxels inside the
// 100-voxel cubes.
const CropBox kBox{10, 19, 20, 39, 30, 59};

// XZY swaps the y and z extents of the written file, and ZYX swaps x and z.
struct OrderCase {
    AxisOrder order;
    int x, y, z; // sizes written
};
const OrderCase kOrders[] = {
    {AxisOrder::XYZ, 10, 20, 30}, {AxisOrder::XZY, 10, 30, 20}, {AxisOrder::ZYX, 30, 20, 10}};

// The loaded voxel that file voxel (X, Y, Z) holds.
void Source(AxisOrder order, const CropBox& b, int X, int Y, int Z, int& x, int& y, int& z) {
    // Starting at -1 means that an order the switch does not list gives a coordinate that no voxel
    // has.
    x = y = z = -1;
    switch (order) {
    case AxisOrder::XYZ:
        x = b.xMin + X, y = b.yMin + Y, z = b.zMin + Z;
        break;
    case AxisOrder::XZY:
        x = b.xMin + X, y = b.yMin + Z, z = b.zMax - Y;
        break;
    case AxisOrder::ZYX:
        x = b.xMax - Z, y = b.yMin + Y, z = b.zMin + X;
        break;
    }
}

} // namespace

// The margins count what the crop removed on each loaded axis and stay on that axis whatever the
// order. Low margins grow by the box minimum, and high margins by 99 minus the box maximum; for
// example, xHigh becomes 2 + (99 - 19) = 82.
TEST(CropHeader, SizesFollowTheOrderAndMarginsGrowOnTheirOwnAxes) {
    ScanHeader h;
    h.xSize = h.ySize = h.zSize = 100;
    h.xLowMargin = 1, h.xHighMargin = 2, h.yHighMargin = 3;
    h.yLowMargin = 4, h.zHighMargin = 5, h.zLowMargin = 32767;
    h.raw[30] = 0xAB; // reserved
    h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "owner");
    for (const OrderCase& c : kOrders) {
        const ScanHeader out = CropHeader(h, kBox, c.order);
        EXPECT_EQ(out.xSize, c.x);
        EXPECT_EQ(out.ySize, c.y);
        EXPECT_EQ(out.zSize, c.z);
        EXPECT_EQ(out.xLowMargin, 1 + 10);
        EXPECT_EQ(out.xHighMargin, 2 + 80);
        EXPECT_EQ(out.yHighMargin, 3 + 60);
        EXPECT_EQ(out.yLowMargin, 4 + 20);
        EXPECT_EQ(out.zHighMargin, 5 + 40);
        EXPECT_EQ(out.zLowMargin, -32768 + 29); // wraps
        // From byte 18 on, the encoded headers must match, so the reserved byte and the owner text
        // pass through unchanged.
        auto a = h.Encode(), b = out.Encode();
        for (std::size_t i = 18; i < kScanHeaderBytes; ++i)
            ASSERT_EQ(a[i], b[i]) << "byte " << i;
    }
}

TEST(CropWriter, EveryFileVoxelHoldsItsSourceInEachOrder) {
    const Volume<float> real(100, 100, 100, RealValue);
    const Volume<unsigned char> grey(100, 100, 100, ByteValue);
    for (const OrderCase& c : kOrders) {
        Bytes r, g;
        ASSERT_TRUE(WriteCrop(real.header, real.Voxels(), kBox, c.order, r));
        ASSERT_TRUE(WriteCrop(grey.header, grey.Voxels(), kBox, c.order, g));
        // 24512 is the 512-byte header plus 6000 voxels of 4 bytes each; 6512 is the same header
        // with 1-byte voxels.
        ASSERT_EQ(r.out.size(), 24512u);
        ASSERT_EQ(g.out.size(), 6512u);
        // The header, then one write a row, or one a slice where slices are gathered.
        EXPECT_EQ(g.writes, 1 + (c.order == AxisOrder::ZYX ? c.z : c.y * c.z));
        const ScanHeader head = ScanHeader::Decode(r.out.data());
        EXPECT_EQ(head.xSize, c.x);
        EXPECT_EQ(head.zSize, c.z);
        std::size_t i = 0;
        for (int Z = 0; Z < c.z; ++Z)
            for (int Y = 0; Y < c.y; ++Y)
                for (int X = 0; X < c.x; ++X, ++i) {
                    int x, y, z;
                    Source(c.order, kBox, X, Y, Z, x, y, z);
                    // Voxel i of the float file starts at 512 + 4 i, just after the header.
                    ASSERT_EQ(LoadF32(&r.out[512 + 4 * i]), RealValue(x, y, z));
                    ASSERT_EQ(g.out[512 + i], ByteValue(x, y, z));
                }
    }
}

// Boxes wide enough to be gathered in whole tiles and blocks, with ragged ends on each axis.
TEST(CropWriter, TurnedBoxesGatheredInTilesHoldTheirSources) {
    // The boxes include one only two rows high in y and one a single x column thick. The walk
    // reads the sizes back from the written header, so it follows whatever WriteCrop wrote.
    const Volume<float> real(150, 70, 140, RealValue);
    const Volume<unsigned char> grey(150, 70, 140, ByteValue);
    const CropBox boxes[] = {{3, 135, 0, 69, 1, 130}, {0, 63, 5, 6, 0, 63}, {7, 7, 0, 69, 0, 139}};
    for (const CropBox& b : boxes) {
        Bytes r, g;
        ASSERT_TRUE(WriteCrop(real.header, real.Voxels(), b, AxisOrder::ZYX, r));
        ASSERT_TRUE(WriteCrop(grey.header, grey.Voxels(), b, AxisOrder::ZYX, g));
        const ScanHeader head = ScanHeader::Decode(g.out.data());
        std::size_t i = 0;
        for (int Z = 0; Z < head.zSize; ++Z)
            for (int Y = 0; Y < head.ySize; ++Y)
                for (int X = 0; X < head.xSize; ++X, ++i) {
                    int x, y, z;
                    Source(AxisOrder::ZYX, b, X, Y, Z, x, y, z);
                    ASSERT_EQ(g.out[512 + i], ByteValue(x, y, z)) << X << " " << Y << " " << Z;
                    ASSERT_EQ(LoadF32(&r.out[512 + 4 * i]), RealValue(x, y, z));
                }
        // After the walk i is the voxel count, so these sizes show that nothing beyond the voxels
        // was written.
        EXPECT_EQ(g.out.size(), 512 + i);
        EXPECT_EQ(r.out.size(), 512 + 4 * i);
    }
}

TEST(CropWriter, FirstRowsOfTheTurnedOrders) {
    const Volume<float> real(100, 100, 100, RealValue);
    Bytes xzy, zyx;
    // The return values are not checked here; the box is the same one the previous test accepts.
    WriteCrop(real.header, real.Voxels(), kBox, AxisOrder::XZY, xzy);
    WriteCrop(real.header, real.Voxels(), kBox, AxisOrder::ZYX, zyx);
    for (int i = 0; i < 10; ++i) {
        // In XZY the file's first row is loaded y 20 at z 59, and its last row is y 39 at z 30,
        // because file Y runs down loaded z.
        EXPECT_EQ(LoadF32(&xzy.out[512 + 4 * i]), RealValue(10 + i, 20, 59));
        EXPECT_EQ(LoadF32(&xzy.out[xzy.out.size() - 40 + 4 * i]), RealValue(10 + i, 39, 30));
    }
    // In ZYX the first row runs along loaded z from 30 to 59 at x 19, the box's xMax.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(LoadF32(&zyx.out[512 + 4 * i]), RealValue(19, 20, 30 + i));
}

// Cropping the whole volume in XYZ must give back the header and the data block unchanged,
// including the version and a negative margin, because each margin grows by 0.
TEST(CropWriter, WholeVolumeInItsOwnOrderIsTheSameFile) {
    Volume<unsigned char> grey(12, 11, 10, ByteValue);
    grey.header.version = 2;
    grey.header.xHighMargin = -7;
    const auto head = grey.header.Encode();
    std::vector<unsigned char> file(head.begin(), head.end());
    file.insert(file.end(), grey.data.begin(), grey.data.end());
    Bytes out;
    ASSERT_TRUE(WriteCrop(grey.header, grey.Voxels(), {0, 11, 0, 10, 0, 9}, AxisOrder::XYZ, out));
    EXPECT_EQ(out.out, file);
}

TEST(CropWriter, BoxesOutsideTheVolumeWriteNothing) {
    const Volume<unsigned char> grey(12, 11, 10, ByteValue);
    // Each box breaks one rule: a negative minimum, a maximum at or past the size on x, y or z
    // (the sizes are 12, 11 and 10), or a minimum above its maximum.
    const CropBox bad[] = {{-1, 9, 0, 9, 0, 9}, {0, 12, 0, 9, 0, 9}, {0, 9, 0, 11, 0, 9},
                           {0, 9, 0, 9, 0, 10}, {5, 4, 0, 9, 0, 9},  {0, 9, 0, 9, -3, 9}};
    for (const CropBox& b : bad) {
        Bytes out;
        EXPECT_FALSE(WriteCrop(grey.header, grey.Voxels(), b, AxisOrder::ZYX, out));
        // When the box is refused nothing may be written, not even the header.
        EXPECT_TRUE(out.out.empty());
    }
}

// The name must end in '.realqel', compared without regard to case. A bare 'realqel' has only
// seven characters and fails, while '.realqel' alone passes.
TEST(CropWriter, RealQelNamesByTheirLastEightCharacters) {
    const std::pair<const char*, bool> cases[] = {{"CROP.REALQEL", true},
                                                  {"scan.RealQel", true},
                                                  {".realqel", true},
                                                  {"/a.realqel/crop", false},
                                                  {"crop.realqel.bak", false},
                                                  {"crop.qel", false},
                                                  {"crop", false},
                                                  {"realqel", false},
                                                  {"/x/b.realqel", true}};
    for (const auto& c : cases)
        EXPECT_EQ(NameIsRealQel(c.first), c.second) << c.first;
}
