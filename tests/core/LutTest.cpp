/*
 * Checks that ColourTableFromLut fills a 256-entry colour table from a file's bytes. Entry i takes
 * red from offset i, green from offset 256 + i and blue from offset 512 + i. A colour whose offset
 * lies past the file's end becomes zero, and the reserved byte is left as it was.
 */
#include "core/Lut.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A file whose byte at offset k is (k * 7 + 3) mod 256, so every offset is told apart.
std::vector<unsigned char> FileBytes(std::size_t length) {
    std::vector<unsigned char> bytes(length);
    for (std::size_t k = 0; k < length; ++k)
        bytes[k] = static_cast<unsigned char>(k * 7 + 3);
    return bytes;
}

// Example: offset 260 of a 300-byte file gives (260 * 7 + 3) mod 256 = 1823 mod 256 = 31, while
// offset 300 gives 0.
unsigned Expected(std::size_t offset, std::size_t length) {
    return offset < length ? static_cast<unsigned char>(offset * 7 + 3) : 0u;
}

} // namespace

TEST(Lut, EntriesTakeRedGreenAndBlueFromTheirThirdsAndMissingBytesAreZero) {
    // The lengths are a full 768-byte file, one with bytes past the table, one ending inside blue
    // (700), one ending inside green (300), one byte, and an empty file.
    for (const std::size_t length : {768u, 1024u, 700u, 300u, 1u, 0u}) {
        const std::vector<unsigned char> bytes = FileBytes(length);
        RGBQUAD table[256];
        // Pre-filling with 0xAA makes a colour that is skipped rather than zeroed fail its check,
        // and 0x55 shows that the reserved byte is not touched.
        for (RGBQUAD& e : table)
            e = {0xAA, 0xAA, 0xAA, 0x55};
        ColourTableFromLut(bytes.data(), bytes.size(), table);
        for (std::size_t i = 0; i < 256; ++i) {
            SCOPED_TRACE(testing::Message() << "length " << length << " entry " << i);
            EXPECT_EQ(table[i].rgbRed, Expected(i, length));
            EXPECT_EQ(table[i].rgbGreen, Expected(256 + i, length));
            EXPECT_EQ(table[i].rgbBlue, Expected(512 + i, length));
            EXPECT_EQ(table[i].rgbReserved, 0x55);
        }
    }
}
