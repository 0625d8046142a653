#include "core/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, WellFormedAndLatin1Forms) {
    const struct {
        const char* text;
        bool utf8;
        const char* latin1; // null: no Latin-1 form
    } cases[] = {
        {"", true, ""},
        {"/scans/bone.qel", true, "/scans/bone.qel"},
        {"\xC3\xA9t\xC3\xA9.qel", true, "\xE9t\xE9.qel"},
        {"\xC2\xB5\xC3\xBF", true, "\xB5\xFF"},
        {"\xC4\x80", true, nullptr},          // U+0100
        {"\xE2\x82\xAC", true, nullptr},      // the euro sign
        {"\xF0\x9F\x98\x80", true, nullptr},  // U+1F600
        {"caf\xE9.qel", false, nullptr},      // a lone Latin-1 byte
        {"\xC3", false, nullptr},             // cut short
        {"\xC0\xAF", false, nullptr},         // overlong '/'
        {"\xE0\x80\xAF", false, nullptr},     // overlong '/'
        {"\xED\xA0\x80", false, nullptr},     // a surrogate
        {"\xF4\x90\x80\x80", false, nullptr}, // past U+10FFFF
        {"\xC3\xA9\x80", false, nullptr},     // a stray continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
        std::string latin1;
        EXPECT_EQ(Utf8ToLatin1(c.text, latin1), c.latin1 != nullptr) << c.text;
        if (c.latin1) {
            EXPECT_EQ(latin1, c.latin1);
        }
    }
}
