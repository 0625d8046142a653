/*
 * Checks the locale-independent FormatC, the scanners ScanDoubleC, ScanIntC and ScanIntSaturatedC,
 * and the Cp1252 conversions. The first test runs under DecimalCommaLocale, which switches the
 * process to a locale whose decimal separator is a comma and restores the previous locale when it
 * goes out of scope.
 */
#include "core/CFormat.h"
#include "core/Cp1252.h"

#include "DecimalCommaLocale.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

TEST(CFormat, FormatsAndScansWithAFullStopInAnyLocale) {
    const DecimalCommaLocale locale;
    // Without the switch the test would pass in any locale, so it stops here and gives the reason.
    ASSERT_TRUE(locale.Switched()) << DecimalCommaLocale::Failure();
    EXPECT_EQ(FormatC("%.*g", 6, 0.1234567), "0.123457");
    EXPECT_EQ(FormatC("%.*g", 6, 1234567.0), "1.23457e+06");
    EXPECT_EQ(FormatC("%6.2f cm-1", 1.5), "  1.50 cm-1");
    EXPECT_EQ(ScanDoubleC("2.5abc"), 2.5);
    // Scanning stops at the comma and reads 2, showing that only a full stop is taken as the
    // separator.
    EXPECT_EQ(ScanDoubleC("2,5"), 2.0);
}

TEST(CFormat, ScanDoubleReadsLikePercentLf) {
    EXPECT_EQ(ScanDoubleC("  1e-3"), 0.001);
    EXPECT_EQ(ScanDoubleC("-4"), -4.0);
    EXPECT_FALSE(ScanDoubleC("abc"));
    EXPECT_FALSE(ScanDoubleC(""));
    EXPECT_FALSE(ScanDoubleC("   "));
}

// Unlike ScanDoubleC, any trailing text that is not blank, a lone sign, or a value outside int's
// range gives no value, while surrounding blanks are accepted.
TEST(CFormat, ScanIntTakesOnlyAWholeInteger) {
    EXPECT_EQ(ScanIntC(" 42 "), 42);
    EXPECT_EQ(ScanIntC("-7"), -7);
    EXPECT_EQ(ScanIntC("+3"), 3);
    EXPECT_EQ(ScanIntC("2147483647"), 2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(ScanIntC("-2147483648"), -2147483647 - 1);
    EXPECT_FALSE(ScanIntC("2147483648"));
    EXPECT_FALSE(ScanIntC("99999999999999999999"));
    EXPECT_FALSE(ScanIntC("3x"));
    EXPECT_FALSE(ScanIntC("1.5"));
    EXPECT_FALSE(ScanIntC(""));
    EXPECT_FALSE(ScanIntC("-"));
    EXPECT_FALSE(ScanIntC("-2147483649"));
}

TEST(CFormat, ScanIntSaturatedHoldsIntegersTooLargeForAnInt) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"2147483647", INT_MAX},
                 {"2147483648", INT_MAX},
                 {" 99999999999 ", INT_MAX},
                 {"-2147483649", INT_MIN},
                 {"-99999999999999999999", INT_MIN},
                 {"-12", -12},
                 {"99999999999x", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ScanIntSaturatedC(c.text), c.value) << c.text;
}

TEST(Cp1252, RoundTripsTheHighHalf) {
    const std::string narrow = "\xb0 \x80 \xe9 \x9f";
    const std::string utf8 = Cp1252ToUtf8(narrow);
    EXPECT_EQ(utf8, "\xc2\xb0 \xe2\x82\xac \xc3\xa9 \xc5\xb8");
    EXPECT_EQ(Utf8ToCp1252(utf8), narrow);
    // A UTF-8 character with no form in the code page must become '?'.
    EXPECT_EQ(Utf8ToCp1252("\xe4\xb8\xad"), "?");
}
