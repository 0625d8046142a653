/*
 * Checks ImageJPathFault, which returns an empty string when a path can be used in the ImageJ open
 * command and otherwise names what would break it. Blanks, quotes, backslashes, and option names
 * that are capitalised or follow a letter pass. Control characters, square brackets, option names
 * that follow a non-letter, characters outside ISO-8859-1 and invalid UTF-8 are named.
 */
#include "core/ImageJPath.h"

#include <gtest/gtest.h>
#include <string>

TEST(ImageJPath, NamesTheFirstThingImageJWouldMisread) {
    const std::pair<std::string, const char*> cases[] = {
        {"/scans/bone.qel", ""},
        {"/q\"d/bo\\ne it's (1) & \xC3\xA9t\xC3\xA9.qel", ""},
        {"/white lab/use virtual/little-endian.qel", ""},
        {"/a/bandwidth=3/reheight=1/xoffset=2.qel", ""},
        {"/a/Width=3.qel", ""},
        {"/a/x]\n);File.saveString('p', '/tmp/p');s='.qel", "the control character U+000A"},
        {"/a/\xC4\x89[width=", "the character '['"},
        {"/a/x\r.qel", "the control character U+000D"},
        {"/a/x\t.qel", "the control character U+0009"},
        {"/a/x\x7F.qel", "the control character U+007F"},
        {std::string("/a/x\0.qel", 9), "the control character U+0000"},
        {"/a/a]b.qel", "the character ']'"},
        {"/a/a[b.qel", "the character '['"},
        {"/off x offset=0 y/v.qel", "the option \"offset=\""},
        {"/a/x number=2 .qel", "the option \"number=\""},
        {"/a/x width=8 .qel", "the option \"width=\""},
        {"/a/height=1.qel", "the option \"height=\""},
        {"/a/_gap=1.qel", "the option \"gap=\""},
        {"/a/\xC3\xA9image=1.qel", "the option \"image=\""},
        {"/a/2image=1.qel", "the option \"image=\""},
        {"/a/\xC4\x89.qel", "the character U+0109, which ISO-8859-1 has no form for"},
        {"/a/caf\xE9.qel", "a byte that is not UTF-8 text"},
    };
    // Where a path holds several faults, the expected names show an order of priority: a control
    // character is named before a bracket that comes earlier in the path, and a bracket is named
    // before an option or a character outside ISO-8859-1.
    for (const auto& c : cases)
        EXPECT_EQ(ImageJPathFault(c.first), c.second) << c.first;
}
