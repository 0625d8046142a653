/*
 * Checks ScanHeader's fixed-size byte form. Decode reads each numeric field little-endian at its
 * offset, and Encode gives back every byte it was decoded from, including bytes no field names.
 * Text fields are read up to a NUL, or up to the end of the block.
 */
#include "core/ScanHeader.h"
#include "core/LittleEndian.h"

#include <gtest/gtest.h>

namespace {

// Fills every byte with i * 7 + 3, taken modulo 256, so that a dropped or moved byte changes the
// round trip.
std::array<unsigned char, kScanHeaderBytes> Bytes() {
    std::array<unsigned char, kScanHeaderBytes> b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(i * 7 + 3);
    return b;
}

} // namespace

TEST(ScanHeader, DecodesEveryFieldLittleEndianAtItsOffset) {
    std::array<unsigned char, kScanHeaderBytes> b{};
    StoreI16(&b[0], 300);
    StoreI16(&b[2], -2);
    StoreI16(&b[4], 32767);
    StoreI16(&b[16], 9);
    StoreI16(&b[18], 1000);
    StoreI16(&b[24], 800);
    StoreI16(&b[36], 4);
    StoreI16(&b[38], 3);
    StoreI16(&b[40], 5);
    StoreI16(&b[42], 2);
    StoreF32(&b[64], 123.5f);
    StoreF32(&b[68], -0.25f);
    StoreF32(&b[84], 12.5f);
    StoreF32(&b[92], 1500.0f);
    StoreI32(&b[120], -70000);
    const ScanHeader h = ScanHeader::Decode(b.data());
    EXPECT_EQ(h.xSize, 300);
    EXPECT_EQ(h.ySize, -2);
    EXPECT_EQ(h.zSize, 32767);
    EXPECT_EQ(h.zLowMargin, 9);
    EXPECT_EQ(h.imageWidth, 1000);
    EXPECT_EQ(h.imageHeight, 800);
    EXPECT_EQ(h.exposureCount, 4);
    EXPECT_EQ(h.scanMode, 3);
    EXPECT_EQ(h.version, 5);
    EXPECT_EQ(h.repeats, 2);
    EXPECT_EQ(h.greyScale, 123.5f);
    EXPECT_EQ(h.greyOffset, -0.25f);
    EXPECT_EQ(h.voxelSize, 12.5f);
    EXPECT_EQ(h.exposureTime, 1500.0f);
    EXPECT_EQ(h.zPosition, -70000);
    // 300 is 0x012C, so the first byte must be 0x2C.
    EXPECT_EQ(b[0], 300 & 0xFF); // low byte first
}

TEST(ScanHeader, EncodeGivesBackTheBytesReadIncludingReservedRanges) {
    const auto b = Bytes();
    const ScanHeader h = ScanHeader::Decode(b.data());
    EXPECT_EQ(h.Encode(), b);
    ScanHeader edited = h;
    edited.xSize = 17;
    edited.greyScale = 2.0f;
    const auto out = edited.Encode();
    EXPECT_EQ(LoadI16(&out[0]), 17);
    EXPECT_EQ(LoadF32(&out[64]), 2.0f);
    // Bytes 26 to 35 sit between imageHeight at 24 and exposureCount at 36. They must survive an
    // edit of other fields.
    for (std::size_t i = 26; i < 36; ++i)
        EXPECT_EQ(out[i], b[i]) << i;
}

TEST(ScanHeader, TextFieldsStopAtNulOrAtTheLastByte) {
    std::array<unsigned char, kScanHeaderBytes> b{};
    std::memcpy(&b[128], "01-Feb-2026", 11);
    // The 22nd character, 'L', lands at byte 187. Owner reads on to the NUL at 188, and ScannedBy,
    // which begins at 187, gets just "L".
    std::memcpy(&b[166], "0123456789abcdefghijKL", 22); // owner runs into scannedBy
    b[188] = 0;
    for (std::size_t i = 368; i < kScanHeaderBytes; ++i)
        b[i] = 'p'; // phone without a NUL
    const ScanHeader h = ScanHeader::Decode(b.data());
    EXPECT_EQ(h.Date(), "01-Feb-2026");
    EXPECT_EQ(h.Owner(), "0123456789abcdefghijKL");
    EXPECT_EQ(h.ScannedBy(), "L");
    // The phone field reads the 144 bytes from 368 to the end, since no NUL stops it.
    EXPECT_EQ(h.Phone(), std::string(144, 'p'));
    EXPECT_EQ(h.Email(), "");
}

TEST(ScanHeader, SetTextKeepsAClosingNul) {
    ScanHeader h;
    h.SetText(ScanHeaderText::kScannedBy, ScanHeaderText::kScannedByWidth, "abcdefgh");
    // The stored text is cut so that a NUL still fits in the field's width, which leaves four
    // characters.
    EXPECT_EQ(h.ScannedBy(), "abcd");
}
