/*
 * Tests the two texts built from a ScanHeader: MetadataText's labelled lines ending in CRLF, and
 * HeaderInformationText's newline-separated box text. It also tests HeaderInformationCopiesEmail.
 * Each test starts from the fixed header that Header() returns and changes one field, so every
 * expected string follows from those values. The cases pin number formatting, which lines appear
 * for each version and block count, and how the file name and the header's texts are encoded.
 */
#include "core/MetadataText.h"

#include <gtest/gtest.h>

namespace {

using namespace ScanHeaderText;

// zSize is 40000 stored in a 16-bit field, so it wraps to 40000 - 65536 = -25536, and both texts
// print that signed value in their dimensions line.
ScanHeader Header() {
    ScanHeader h;
    h.xSize = 100;
    h.ySize = 200;
    h.zSize = static_cast<int16_t>(40000);
    // The margins get distinct values so that the printed line "1 2 3 4 5 -6" fixes their order: x
    // low, x high, y high, y low, z high, z low.
    h.xLowMargin = 1, h.xHighMargin = 2, h.yHighMargin = 3;
    h.yLowMargin = 4, h.zHighMargin = 5, h.zLowMargin = -6;
    h.imageWidth = 1000, h.imageHeight = 900;
    h.projections = 721, h.blocks = 3, h.exposureCount = 4, h.version = 2;
    h.greyScale = 20.0f, h.greyOffset = 0.0f, h.voltage = 90.0f, h.current = 0.1234f;
    // exposureTime 1500 is printed as "1.5 s", which is divided by 1000, and is followed by "X"
    // and the exposure count of 4.
    h.voxelSize = 5.0f, h.exposureTime = 1500.0f, h.zPosition = -123456;
    h.SetText(kDate, kDateWidth, "1 May 2020");
    h.SetText(kScanTime, kScanTimeWidth, "12:30");
    h.SetText(kOwner, kOwnerWidth, "Ann");
    h.SetText(kScannedBy, kScannedByWidth, "GD");
    h.SetText(kSpecimen, kSpecimenWidth, "tooth");
    h.SetText(kScanComment, kScanCommentWidth, "molar");
    h.SetText(kPostComment, kPostCommentWidth, "rescanned");
    h.SetText(kEmail, kEmailWidth, "ann@example.org");
    h.SetText(kPhone, kPhoneWidth, "0123");
    return h;
}

} // namespace

TEST(MetadataText, EveryLineOfAVersionTwoHeader) {
    // The current 0.1234 prints with three decimals while the grey scale and voxel size get two.
    // Blank lines split the text into groups, and the email and phone lines appear because the
    // version is 2.
    EXPECT_EQ(MetadataText("tooth.qel", Header()), "Name:           tooth.qel\r\n"
                                                   "Date:           1 May 2020\r\n"
                                                   "Specimen:       tooth\r\n"
                                                   "Owner:          Ann\r\n"
                                                   "Email:          ann@example.org\r\n"
                                                   "Phone:          0123\r\n"
                                                   "Scan comment:   molar\r\n"
                                                   "Post-comment:   rescanned\r\n"
                                                   "Scanned by:     GD\r\n\r\n"
                                                   "Dimensions:     100 X 200 X -25536\r\n"
                                                   "Grey scale:     20.00\r\n"
                                                   "Voxel size:     5.00 \xC2\xB5m\r\n"
                                                   "Voltage:        90 kV\r\n"
                                                   "Current:        0.123 mA\r\n"
                                                   "Blocks:         3\r\n"
                                                   "Projections:    721\r\n"
                                                   "Image size:     1000 X 900\r\n"
                                                   "Z Position:     -123456 um\r\n"
                                                   "Exposure:       1.5 s X 4\r\n\r\n"
                                                   "Margins:        1 2 3 4 5 -6\r\n\r\n"
                                                   "Scan time:      12:30\r\n");
}

// The file name keeps its bytes (UTF-8 or none); the header's texts are Windows-1252.
TEST(MetadataText, EachPieceConvertedByItsOwnEncoding) {
    ScanHeader h = Header();
    // The owner holds a single byte outside ASCII, and the expected Owner line carries it
    // converted into a two-byte sequence.
    h.SetText(kOwner, kOwnerWidth, "Ren\xE9");
    // One name is valid UTF-8 and one has a lone high byte followed by ASCII, which is not valid
    // UTF-8. Both must appear byte for byte at position 0 of the text.
    for (const char* name : {"b\xC3\xA9"
                             "b\xC3\xA9_\xC2\xB5.qel",
                             "caf\xE9.qel"}) {
        const std::string text = MetadataText(name, h);
        EXPECT_EQ(text.find("Name:           " + std::string(name) + "\r\n"), 0u) << name;
        EXPECT_NE(text.find("Owner:          Ren\xC3\xA9\r\n"), std::string::npos);
    }
}

TEST(MetadataText, NoEmailOrPhoneBelowVersionTwo) {
    // Versions 1, 0 and -1 are all below two, so a negative version is treated like an old header
    // and the Owner line runs straight into the Scan comment line.
    for (int version : {1, 0, -1}) {
        ScanHeader h = Header();
        h.version = static_cast<int16_t>(version);
        const std::string text = MetadataText("a", h);
        EXPECT_EQ(text.find("Email:"), std::string::npos);
        EXPECT_EQ(text.find("Phone:"), std::string::npos);
        EXPECT_NE(text.find("Owner:          Ann\r\nScan comment:"), std::string::npos);
        EXPECT_FALSE(HeaderInformationCopiesEmail(h));
    }
    // At version 2 an empty email still gets its line with an empty value, so whether the line
    // appears depends on the version and not on the text.
    ScanHeader empty = Header();
    empty.SetText(kEmail, kEmailWidth, "");
    EXPECT_NE(MetadataText("a", empty).find("\r\nEmail:          \r\n"), std::string::npos);
}

TEST(HeaderInformation, TextOfTheBox) {
    // Unlike MetadataText, the box prints the voxel size padded to a width (two spaces before
    // 5.00) and the other values with six decimals. The "3 blocks of" line appears because there
    // are more than one block.
    EXPECT_EQ(HeaderInformationText(Header()),
              "tooth\nBelonging to Ann\nmolar\nrescanned\nRun by GD\n1 May 2020"
              "\nSize = 100 X 200 X -25536\n"
              "\nVoxel size =  5.00\nScale   = 20.000000\nOffset  = 0.000000"
              "\nVoltage = 90.000000\nCurrent = 0.123400\n"
              "\n3 blocks of\n721 projections\nin 12:30");
}

TEST(HeaderInformation, BlocksOnlyAboveOne) {
    // Block counts of 1, 0 and -2 all drop the "N blocks of" line, leaving the blank separator
    // directly before the projections line.
    for (int blocks : {1, 0, -2}) {
        ScanHeader h = Header();
        h.blocks = static_cast<int16_t>(blocks);
        EXPECT_NE(HeaderInformationText(h).find("0.123400\n\n721 projections"), std::string::npos);
    }
}

TEST(HeaderInformation, EmailOfThreeCharactersOrMoreIsCopied) {
    // Only the length varies here: two characters fail, three characters pass, and an empty email
    // fails.
    const std::pair<const char*, bool> cases[] = {{"ab", false}, {"a@b", true}, {"", false}};
    for (const auto& c : cases) {
        ScanHeader h = Header();
        h.SetText(kEmail, kEmailWidth, c.first);
        EXPECT_EQ(HeaderInformationCopiesEmail(h), c.second) << c.first;
    }
}
