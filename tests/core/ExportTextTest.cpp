/*
 * Checks the text exports built from a scan header: ExportBase, the ImageJ macro that opens the
 * raw file and sets its scale and calibration, and the Drishti XML header, along with the escaping
 * each one needs. Header gives a fixed 100 x 200 x 300 scan with voxel size 12.5, grey scale 20
 * and filled text fields, one of them holding angle brackets, so whole outputs can be compared
 * byte for byte.
 */
#include "core/ExportText.h"

#include <gtest/gtest.h>

namespace {

ScanHeader Header() {
    ScanHeader h;
    h.xSize = 100;
    h.ySize = 200;
    h.zSize = 300;
    h.voxelSize = 12.5f;
    h.greyScale = 20.0f;
    h.SetText(ScanHeaderText::kSpecimen, ScanHeaderText::kSpecimenWidth, "bone");
    h.SetText(ScanHeaderText::kScanComment, ScanHeaderText::kScanCommentWidth, "left <femur>");
    h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "Ann");
    h.SetText(ScanHeaderText::kScannedBy, ScanHeaderText::kScannedByWidth, "GD");
    h.SetText(ScanHeaderText::kDate, ScanHeaderText::kDateWidth, "1 May 2020");
    return h;
}

} // namespace

// The cut falls at the first dot of the last path component only; a dot in a folder name stays.
TEST(ExportText, BaseIsCutAtTheFirstDotOfTheFileNameOnly) {
    const std::pair<const char*, const char*> cases[] = {{"/scans/bone.qel", "/scans/bone"},
                                                         {"/scans.new/bone.qel", "/scans.new/bone"},
                                                         {"/scans/bone.part1.qel", "/scans/bone"},
                                                         {"/scans/bone", "/scans/bone"},
                                                         {"/scans.new/bone", "/scans.new/bone"},
                                                         {"bone.qel", "bone"},
                                                         {"/scans/.qel", "/scans/"}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportBase(c.first), c.second) << c.first;
}

// Only backslash and double quote are escaped, each with a preceding backslash. The case with
// ');exit(' shows that a quote can no longer end the macro string early, while single quotes and
// brackets pass unchanged.
TEST(ExportText, MacroStringsEscapeBackslashesAndQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\scans\\bone.qel", "C:\\\\scans\\\\bone.qel"},
        {"\\\\server\\a", "\\\\\\\\server\\\\a"},
        {"/q\"d/bo\\ne\"x.qel", "/q\\\"d/bo\\\\ne\\\"x.qel"},
        {"/a\");exit(\"", "/a\\\");exit(\\\""},
        {"/it's (1).qel", "/it's (1).qel"},
        {"/plain/path", "/plain/path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeMacroString(c.first), c.second) << c.first;
    // The escaped path must appear inside open=[...] in the macro.
    EXPECT_NE(ImageJMacro("/q\"d/a.qel", Header()).find("open=[/q\\\"d/a.qel] "),
              std::string::npos);
}

// width, height and number take xSize, ySize and zSize; known is voxelSize 12.5 divided by 1000;
// and text1 ends with greyScale 20. Lines end in CR LF.
TEST(ExportText, ImageJMacroThreeLines) {
    EXPECT_EQ(ImageJMacro("/scans/a\\b.qel", Header()),
              "run(\"Raw...\", \"open=[/scans/a\\\\b.qel] image=8-bit width=100 height=200 "
              "offset=512 number=300 gap=0 little-endian\");\r\n"
              "run(\"Set Scale...\", \"distance=1 known=0.012500 pixel=1 unit=mm\");"
              "run(\"Flip Vertically\", \"stack\")\r\n"
              ";run(\"Calibrate...\", \"function=[Straight Line] unit=cm-1 text1=[0 20.000000] "
              "text2=[0.000000 1.000000] global\");\r\n");
}

// text2 holds minus the offset, then 1 minus the offset: an offset of 0.5 gives -0.5 and 0.5. The
// negative-zero case expects 0.000000 rather than -0.000000.
TEST(ExportText, ImageJCalibrationFollowsTheOffset) {
    ScanHeader h = Header();
    h.greyOffset = 0.5f;
    EXPECT_NE(ImageJMacro("/a.qel", h).find("text2=[-0.500000 0.500000]"), std::string::npos);
    h.greyOffset = -0.0f;
    EXPECT_NE(ImageJMacro("/a.qel", h).find("text2=[0.000000 1.000000]"), std::string::npos);
}

// gridsize lists z, y and x, each after a blank, and slabsize is zSize. The description joins
// specimen, comment, owner, scanned-by and date with blanks and escapes the angle brackets.
TEST(ExportText, DrishtiHeaderByteForByte) {
    EXPECT_EQ(DrishtiHeader("bone.qel", Header()),
              "<!DOCTYPE Drishti_Header>\r\n"
              "<PvlDotNcFileHeader>\r\n"
              " <rawfile></rawfile>\r\n"
              " <rawnames>bone.qel</rawnames>\r\n"
              " <pvlnames>bone.qel</pvlnames>\r\n"
              " <pvlheadersize>512</pvlheadersize>\r\n"
              " <rawheadersize>512</rawheadersize>\r\n"
              " <voxeltype>unsigned char</voxeltype>\r\n"
              " <gridsize> 300 200 100</gridsize>\r\n"
              " <voxelunit>micron</voxelunit>\r\n"
              " <voxelsize>12.500000 12.500000 12.500000</voxelsize>\r\n"
              " <description>bone left &lt;femur&gt; Ann GD 1 May 2020</description>\r\n"
              " <slabsize>300</slabsize>\r\n"
              " <rawmap>0 255 </rawmap>\r\n"
              " <pvlmap>0 255 </pvlmap>\r\n"
              "</PvlDotNcFileHeader>\r\n"
              "\r\n");
}

// A lone high byte in a header text comes out as two UTF-8 bytes, while the file name's bytes pass
// through as they are. &, < and > are escaped everywhere, a carriage return becomes &#13; and the
// double quote stays.
TEST(ExportText, DrishtiTextsAreEscapedUtf8) {
    ScanHeader h = Header();
    h.SetText(ScanHeaderText::kSpecimen, ScanHeaderText::kSpecimenWidth, "Dr A & B <lab>");
    h.SetText(ScanHeaderText::kOwner, ScanHeaderText::kOwnerWidth, "5 \xB5m \"x\"");
    h.SetText(ScanHeaderText::kScannedBy, ScanHeaderText::kScannedByWidth, "a\rb");
    const std::string text = DrishtiHeader("a&b<c>\xC3\xA9.qel", h);
    EXPECT_NE(text.find(" <rawnames>a&amp;b&lt;c&gt;\xC3\xA9.qel</rawnames>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(" <pvlnames>a&amp;b&lt;c&gt;\xC3\xA9.qel</pvlnames>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(" <description>Dr A &amp; B &lt;lab&gt; left &lt;femur&gt; 5 \xC2\xB5m "
                        "\"x\" a&#13;b 1 May 2020</description>\r\n"),
              std::string::npos);
}

// XML 1.0 holds tab, line feed, carriage return and the blank onwards, except the surrogates
// and U+FFFE and U+FFFF.
TEST(ExportText, XmlTextIsUtf8OfXmlCharacters) {
    // Malformed UTF-8, such as a lone high byte or a sequence cut short, fails, as do well-formed
    // characters outside the XML set.
    const std::pair<const char*, bool> cases[] = {
        {"plain.qel", true},
        {"b\xC3\xA9_\xC2\xB5_\xCE\xB1\xCE\xB2.qel", true},
        {"tab\there\r\n.qel", true},
        {"\xF0\x9F\x94\xAC \xEF\xBF\xBD \xEE\x80\x80 \xED\x9F\xBF", true},
        {"\xC2\x85 \x7F", true},
        {"caf\xE9.qel", false},
        {"a\x01.qel", false},
        {"a\x1F", false},
        {"\xEF\xBF\xBE.qel", false},
        {"\xEF\xBF\xBF.qel", false},
        {"\xED\xA0\x80", false},
        {"\xE2\x82", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsXmlText(c.first), c.second) << c.first;
    // The string is built with an explicit length, because a literal would end at the NUL; NUL is
    // not an XML character.
    EXPECT_FALSE(IsXmlText(std::string("a\0b", 3)));
}

// Sizes are signed 16-bit fields, so 40000 is stored as 40000 - 65536 = -25536, and both exports
// print that value.
TEST(ExportText, SizesAboveTheSignedRangePrintNegative) {
    ScanHeader h = Header();
    h.xSize = static_cast<int16_t>(40000);
    EXPECT_NE(DrishtiHeader("a", h).find("<gridsize> 300 200 -25536<"), std::string::npos);
    EXPECT_NE(ImageJMacro("a", h).find("width=-25536 "), std::string::npos);
}
