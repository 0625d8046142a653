/*
 * Tests grey-value readouts over boxes of voxels. It covers the row summers that add a run of
 * bytes, Mean27 around one voxel, and BoxMean and SumBox between an origin and a voxel. Expected
 * values come from PlainMean, a direct triple loop over the same rows, so each readout is checked
 * against a plain sum. Cases cover clamping of points outside the volume, thin axes, empty volumes
 * that give NaN, and a box whose voxel count passes 2^31.
 */
#include "core/ReadoutBox.h"
#include "ReadoutTestRows.h"
#include "core/ReadoutRowSum.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Every row of a volume 2048 voxels wide is one of two constant rows, by the parity of z.
class StripedRows final : public VoxelRows {
public:
    // Only two rows are stored whatever the volume's size, so a volume of over two billion voxels
    // can be read without being allocated; y is ignored.
    StripedRows(VolumeSize size, unsigned char even, unsigned char odd)
        : m_size(size), m_even(static_cast<std::size_t>(size.x), even),
          m_odd(static_cast<std::size_t>(size.x), odd) {}
    VolumeSize Size() const override { return m_size; }
    const unsigned char* Row(int, int z) const override { return (z % 2 ? m_odd : m_even).data(); }

private:
    VolumeSize m_size;
    std::vector<unsigned char> m_even, m_odd;
};

// lo and hi are inclusive on every axis.
double PlainMean(const StoredRows& rows, Voxel lo, Voxel hi) {
    double sum = 0.0;
    double count = 0.0;
    for (int z = lo.z; z <= hi.z; ++z)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) {
                sum += rows.Row(y, z)[x];
                count += 1.0;
            }
    return sum / count;
}

} // namespace

TEST(ReadoutRowSum, EveryFormAddsEveryByteOfTheRun) {
    std::vector<unsigned char> bytes(1200);
    std::mt19937 random(5);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(random());
    bytes[0] = bytes[1199] = 255;
    for (std::size_t start : {0u, 1u, 7u, 31u}) {
        // The counts fall on either side of 16, 32 and 128. The largest, 1168, still ends inside
        // the buffer for a run starting at 31, since 31 + 1168 = 1199.
        for (std::size_t count :
             {0u, 1u, 3u, 15u, 16u, 17u, 31u, 32u, 33u, 127u, 128u, 129u, 1000u, 1199u - 31u}) {
            const unsigned char* run = bytes.data() + start;
            std::uint64_t expected = 0;
            for (std::size_t i = 0; i < count; ++i)
                expected += run[i];
            EXPECT_EQ(SumRowPlain(run, count), expected) << start << " " << count;
            EXPECT_EQ(SumRow(run, count), expected) << start << " " << count;
#if defined(QUARVEL_ROW_SUM_SAD)
            // The SSE2 and AVX2 forms are tested only under QUARVEL_ROW_SUM_SAD, and the AVX2 form
            // runs only when the processor reports AVX2.
            EXPECT_EQ(SumRowSse2(run, count), expected) << start << " " << count;
            if (CpuHasAvx2()) {
                EXPECT_EQ(SumRowAvx2(run, count), expected) << start << " " << count;
            }
#endif
        }
    }
}

TEST(ReadoutBox, Mean27AtCornersEdgesAndInside) {
    const StoredRows rows({6, 5, 4}, Pattern);
    struct Case {
        Voxel voxel, lo, hi;
    };
    // The 3 x 3 x 3 block is centred on the voxel but moved inward at the edges so it stays three
    // wide. A point outside is clamped first: in the 6 x 5 x 4 volume, (-4, 9, 99) becomes (0, 4,
    // 3), whose block is x 0..2, y 2..4, z 1..3.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}},   // corner: the block is 0..2 on every axis
        {{5, 4, 3}, {3, 2, 1}, {5, 4, 3}},   // size - 1: size - 3 .. size - 1
        {{2, 2, 1}, {1, 1, 0}, {3, 3, 2}},   // inside
        {{5, 0, 2}, {3, 0, 1}, {5, 2, 3}},   // mixed edges
        {{-4, 9, 99}, {0, 2, 1}, {2, 4, 3}}, // outside: clamped first
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Mean27(rows, c.voxel), PlainMean(rows, c.lo, c.hi))
            << c.voxel.x << " " << c.voxel.y << " " << c.voxel.z;
}

TEST(ReadoutBox, Mean27TakesAThinAxisWholeAndReadsNothingOutside) {
    // One voxel in x, two in y: the block is x 0..0, y 0..1 and three slices in z.
    const StoredRows rows({1, 2, 5}, Pattern);
    // At z 4, the last of five slices, the block is z 2..4, and y covers both rows because that
    // axis has only two.
    EXPECT_DOUBLE_EQ(Mean27(rows, {0, 1, 4}), PlainMean(rows, {0, 0, 2}, {0, 1, 4}));
    EXPECT_DOUBLE_EQ(Mean27(rows, {0, 0, 0}), PlainMean(rows, {0, 0, 0}, {0, 1, 2}));
    const StoredRows single({1, 1, 1}, [](int, int, int) { return 77; });
    // A lone voxel's mean is its own value, 77, so the comparison is exact even for a point that
    // has to be clamped.
    EXPECT_EQ(Mean27(single, {3, -3, 0}), 77.0);
}

TEST(ReadoutBox, BoxMeanFromTheOriginToTheVoxel) {
    const StoredRows rows({6, 5, 4}, Pattern);
    EXPECT_DOUBLE_EQ(BoxMean(rows, {1, 2, 3}, {1, 2, 3}), Pattern(1, 2, 3));
    // Voxel and origin may come in either order: (4, 1, 0) and (1, 3, 2) give the box x 1..4, y
    // 1..3, z 0..2.
    EXPECT_DOUBLE_EQ(BoxMean(rows, {4, 1, 0}, {1, 3, 2}), PlainMean(rows, {1, 1, 0}, {4, 3, 2}));
    // Voxel and origin outside: both limited to the volume before the box is formed.
    EXPECT_DOUBLE_EQ(BoxMean(rows, {9, -1, 2}, {-5, 2, 40}), PlainMean(rows, {0, 0, 2}, {5, 2, 3}));
}

TEST(ReadoutBox, NoVoxelGivesNaNAndReadsNothing) {
    // A zero in any one dimension makes both Mean27 and BoxMean return NaN.
    for (const VolumeSize size : {VolumeSize{0, 4, 4}, VolumeSize{4, 0, 4}, VolumeSize{4, 4, 0}}) {
        const StoredRows rows(size, Pattern);
        EXPECT_TRUE(std::isnan(Mean27(rows, {0, 0, 0})));
        EXPECT_TRUE(std::isnan(BoxMean(rows, {1, 1, 1}, {0, 0, 0})));
    }
    // A SliceTableRows with no table reports no voxels despite its 4 x 4 x 4 size, so its readout
    // is NaN too.
    const SliceTableRows none(nullptr, {4, 4, 4});
    EXPECT_FALSE(none.Size().HasVoxels());
    EXPECT_TRUE(std::isnan(BoxMean(none, {1, 1, 1}, {0, 0, 0})));
}

TEST(ReadoutBox, BoxOfMoreThan2To31VoxelsHasItsTrueMean) {
    // 2048 x 1024 x 1025 voxels: 2^31 + 2^21; 513 slices of 255 and 512 of 1.
    const StripedRows rows({2048, 1024, 1025}, 255, 1);
    const std::uint64_t slice = 2048u * 1024u;
    // The slice size cancels, leaving (513 * 255 + 512) / 1025 = 131327 / 1025, about 128.1.
    const double expected = (513.0 * 255.0 + 512.0 * 1.0) * slice / (1025.0 * slice);
    EXPECT_DOUBLE_EQ(BoxMean(rows, {2047, 1023, 1024}, {0, 0, 0}), expected);
    const GreySum whole = SumBox(rows, {0, 0, 0}, {2047, 1023, 1024});
    // 2048 * 1024 * 1025 = 2^21 * 1025 = 2^31 + 2^21, which is more than a signed 32-bit count can
    // hold.
    EXPECT_EQ(whole.count, (std::uint64_t{1} << 31) + (std::uint64_t{1} << 21));
    EXPECT_EQ(whole.sum, (513u * 255u + 512u) * slice);
}
