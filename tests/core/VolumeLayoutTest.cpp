/*
 * Checks how a volume file is recognised. NameIsRvk compares the last three characters with "rvk"
 * in any case. ClassifyByLength accepts a 512-byte header plus one byte (Qel) or four bytes
 * (RealQel) per voxel. It refuses any other length, and sizes above 32767 on an axis.
 */
#include "core/VolumeLayout.h"

#include <gtest/gtest.h>

TEST(VolumeLayout, RvkChosenByTheLastThreeBytesInAnyCase) {
    EXPECT_TRUE(NameIsRvk("scan.rvk"));
    EXPECT_TRUE(NameIsRvk("SCAN.RVK"));
    // No dot is needed; only the final three characters count.
    EXPECT_TRUE(NameIsRvk("a.xrvk"));
    EXPECT_TRUE(NameIsRvk("scanrVk"));
    EXPECT_TRUE(NameIsRvk("rvk"));
    EXPECT_FALSE(NameIsRvk("vk"));
    EXPECT_FALSE(NameIsRvk("k"));
    EXPECT_FALSE(NameIsRvk(""));
    EXPECT_FALSE(NameIsRvk("scan.rvk.qel"));
}

TEST(VolumeLayout, LengthDecidesBetweenQelRealQelAndRefusal) {
    struct Case {
        uint16_t x, y, z;
        uint64_t length;
        VolumeFileKind kind;
    };
    // 3 * 4 * 5 = 60 voxels, so 572 bytes means Qel and 512 + 240 means RealQel. Any other length
    // is refused.
    const Case cases[] = {
        {3, 4, 5, 512 + 60, VolumeFileKind::Qel},
        {3, 4, 5, 512 + 240, VolumeFileKind::RealQel},
        {3, 4, 5, 512 + 59, VolumeFileKind::Refused},
        {3, 4, 5, 512 + 61, VolumeFileKind::Refused},
        {3, 4, 5, 512 + 241, VolumeFileKind::Refused},
        {0, 4, 5, 512, VolumeFileKind::Qel}, // no voxels: the 8-bit test comes first
        {0, 0, 0, 512, VolumeFileKind::Qel},
        {1024, 1024, 1024, 512 + (uint64_t{1} << 30), VolumeFileKind::Qel},
        // The 32-bit plane times z overflows 32 bits but not 64.
        {65535, 65535, 65535, 512 + uint64_t{65535} * 65535 * 65535, VolumeFileKind::Refused},
        {40000, 1, 1, 512 + 40000, VolumeFileKind::Refused}, // above what the store holds
        {1, 1, 32768, 512 + 32768, VolumeFileKind::Refused},
        {32767, 1, 1, 512 + 32767, VolumeFileKind::Qel},
        {65535, 65535, 2, 512 + 2, VolumeFileKind::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyByLength(c.x, c.y, c.z, c.length), c.kind)
            << c.x << " " << c.y << " " << c.z << " " << c.length;
}
