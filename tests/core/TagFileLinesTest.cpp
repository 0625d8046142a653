/*
 * Checks the tag-file text helpers. ParseTagLine reads three 16-bit integers the way "%hi %hi %hi"
 * does: any base, wrapping, trailing text ignored. ParseSphereLine reads a decimal 32-bit radius
 * first. FormatTagLine writes fixed columns, and DefaultTagFileName names a file. TextLineReader
 * cuts a byte source into pieces of at most 199 characters, which ReadTagLines and ReadSphereLines
 * store into a bounded table.
 */
#include "core/TagFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Parsed {
    const char* line;
    bool ok;
    int x, y, z;
};

// The results of the C library's "%hi %hi %hi" for these lines.
const Parsed kTagLines[] = {
    {"  12   34    5   9.95\r\n", true, 12, 34, 5},
    {"0x10 010 -7", true, 16, 8, -7},
    {"\t+3\n4 5 junk", true, 3, 4, 5},
    {"1-2 3", true, 1, -2, 3},
    {"08 1", true, 0, 8, 1},
    {"0x 1 2", true, 0, 1, 2},
    {"0xg 1 2", false, 0, 0, 0},
    {"99999 1 2", true, -31073, 1, 2},
    {"-70000 1 2", true, -4464, 1, 2},
    {"99999999999999999999 1 2", true, -1, 1, 2},
    {"1,2,3", false, 0, 0, 0},
    {"1 2", false, 0, 0, 0},
    {"+ 1 2 3", false, 0, 0, 0},
    {"", false, 0, 0, 0},
    {"\r\n", false, 0, 0, 0},
};

} // namespace

TEST(TagFileLines, TagLinesReadAsTheLibraryScansThem) {
    for (const Parsed& c : kTagLines) {
        const auto tag = ParseTagLine(c.line);
        ASSERT_EQ(tag.has_value(), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(tag->x, c.x) << c.line;
            EXPECT_EQ(tag->y, c.y) << c.line;
            EXPECT_EQ(tag->z, c.z) << c.line;
        }
    }
}

TEST(TagFileLines, SphereRadiusIsDecimalAndComesFirst) {
    // The radius is 7, then the tag is 20, 0x14 and -20. The tag still accepts hexadecimal.
    const auto sphere = ParseSphereLine("7 20 0x14 -20\r\n");
    ASSERT_TRUE(sphere.has_value());
    EXPECT_EQ(sphere->radius, 7);
    EXPECT_EQ(sphere->tag.y, 20);
    EXPECT_EQ(sphere->tag.z, -20);
    EXPECT_EQ(ParseSphereLine("010 1 2 3")->radius, 10);
    EXPECT_EQ(ParseSphereLine("-4 1 2 3")->radius, -4);
    // A radius that is too large wraps to 32 bits: 99999999999 - 23 * 2^32 = 1215752191.
    EXPECT_EQ(ParseSphereLine("99999999999 1 2 3")->radius, 1215752191);
    // Reading the radius as decimal stops at the x, so the rest of the line cannot be read as a
    // tag and the line is refused.
    EXPECT_FALSE(ParseSphereLine("0x5 1 2 3"));
    EXPECT_FALSE(ParseSphereLine("9 1 2"));
}

TEST(TagFileLines, WrittenLineHasTheFixedColumns) {
    // The columns are 4, 5 and 5 wide, then the value in 7 with two decimals, then CR LF.
    EXPECT_EQ(FormatTagLine(12, 34, 5, 9.95f), "  12   34    5   9.95\r\n");
    EXPECT_EQ(FormatTagLine(-3, 150, 12345, -0.5f), "  -3  150 12345  -0.50\r\n");
}

TEST(TagFileLines, DefaultNameIsTheTitlesFirstName) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {{"scan.qel", "scan.ttg"},      {"a.b.c", "a.ttg"}, {"Untitled", "Untitled.ttg"},
                 {".hidden.qel", "hidden.ttg"}, {"...", ""},        {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DefaultTagFileName(c.title), c.name) << c.title;
}

namespace {

// A source that hands out a text a few bytes at a time.
TextLineReader::Source Trickle(const std::string& text, std::size_t step) {
    // The position is shared, so copies of the returned function keep reading on from the same
    // place.
    auto at = std::make_shared<std::size_t>(0);
    return [text, step, at](char* buffer, std::size_t count) {
        // Each call gives at most step bytes, and 0 at the end of the text.
        const std::size_t n = std::min({step, count, text.size() - *at});
        text.copy(buffer, n, *at);
        *at += n;
        return n;
    };
}

std::vector<std::string> Lines(const std::string& text, std::size_t step) {
    TextLineReader reader(Trickle(text, step));
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TagFileLines, LongLinesComeIn199CharacterPieces) {
    const std::string first = "1 2 3" + std::string(245, ' ');
    const std::string text = first + "\n" + std::string(198, 'a') + "\r\n" + "last";
    // One byte, seven bytes and everything at once must all give the same pieces.
    for (std::size_t step : {1u, 7u, 1u << 20}) {
        const std::vector<std::string> lines = Lines(text, step);
        ASSERT_EQ(lines.size(), 5u) << step;
        EXPECT_EQ(lines[0], first.substr(0, 199));
        // The 250-character first line splits into 199 characters, then the other 51 with its
        // newline.
        EXPECT_EQ(lines[1], first.substr(199) + "\n"); // 51 characters and the line end
        // 198 characters plus '\r' fill a piece of 199, so the "\n" that follows comes back as a
        // line of its own.
        EXPECT_EQ(lines[2], std::string(198, 'a') + "\r");
        EXPECT_EQ(lines[3], "\n");
        EXPECT_EQ(lines[4], "last");
    }
    EXPECT_TRUE(Lines("", 5).empty());
}

TEST(TagFileLines, UnreadableLinesAreSkippedAndTheTableNeverOverflows) {
    TagPoint table[4] = {};
    // Filling starts at index count, so table[0] is left alone. The empty line, "1 2" and "1,2,3"
    // are skipped, and "7 8 9 10" is accepted. Once 4 entries are held, the last three lines are
    // dropped.
    int count = 1;
    TextLineReader reader(
        Trickle("\n1 2\n1,2,3\n4 5 6\n7 8 9 10\n11 12 13\n14 15 16\n17 18 19\n", 3));
    ReadTagLines(reader, table, 4, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(table[1].x, 4);
    EXPECT_EQ(table[2].x, 7);
    EXPECT_EQ(table[3].z, 13);
}

TEST(TagFileLines, SphereFileTakesTheRadiusOfItsLastLine) {
    TagPoint table[3] = {};
    int count = 0;
    int radius = 5;
    TextLineReader reader(Trickle("5 10 10 10\r\n9 1 2\r\n7 20 20 20\r\n", 100));
    // "9 1 2" is refused. The radius comes from the last line read, "7 20 20 20", which becomes
    // table[1].
    ReadSphereLines(reader, table, 3, count, radius);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(radius, 7);
    EXPECT_EQ(table[1].x, 20);
    TextLineReader none(Trickle("9 1 2\n", 100));
    // When no line can be read, count stays 0 and the radius is kept.
    ReadSphereLines(none, table, 3, count = 0, radius);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(radius, 7);
}
