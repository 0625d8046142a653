/*
 * Formats and parses numbers as the C locale does. Formatting and double parsing switch this
 * thread's locale with uselocale for one call and switch it back on exit. FormatC first formats
 * into a stack buffer and formats a second time into a heap buffer only when the text does not
 * fit. The integer scanners share one parser that reads bytes without any locale and differ only
 * in how they treat a value beyond int.
 */
#include "core/CFormat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

locale_t CLocale() {
    // Made once, on first use, and shared by all threads for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Makes the C locale current on this thread for the scope.
class CLocaleScope {
public:
    // uselocale returns the thread's previous locale, which the destructor puts back, so nested
    // scopes unwind correctly.
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

bool IsSpace(char c) {
    // Space, tab, newline, vertical tab, form feed and carriage return: the C locale's white
    // space.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string FormatC(const char* format, ...) {
    CLocaleScope scope;
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    // A negative count means the format failed; the result is empty.
    if (n < 0) {
        va_end(again);
        return out;
    }
    // n excludes the terminator, so text fits when n < 256. Text of 300 characters gets a buffer
    // of 301.
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        out.assign(big.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::optional<double> ScanDoubleC(const std::string& text) {
    CLocaleScope scope;
    double value = 0.0;
    // sscanf returns 1 only when a number was read, so "" or "abc" gives nothing.
    if (std::sscanf(text.c_str(), "%lf", &value) != 1)
        return std::nullopt;
    return value;
}

namespace {

// Optional white space and sign, digits, then only white space. A value beyond the range of
// an int is held just beyond it, so that it still reads as too large or too small.
std::optional<long long> ScanInteger(const std::string& text) {
    // Clamping at every digit keeps value * 10 + digit far below the long long limit however many
    // digits follow. -kBeyond lies below INT_MIN, so both signs still read as out of range.
    constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 2;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = std::min(value * 10 + (text[i++] - '0'), kBeyond);
        ++digits;
    }
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // Empty text, a bare sign, or anything other than white space after the digits gives nothing.
    if (digits == 0 || i != text.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::optional<int> ScanIntC(const std::string& text) {
    const std::optional<long long> value = ScanInteger(text);
    // "-2147483648" is accepted as INT_MIN; "2147483648" is refused.
    if (!value || *value > INT_MAX || *value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> ScanIntSaturatedC(const std::string& text) {
    const std::optional<long long> value = ScanInteger(text);
    if (!value)
        return std::nullopt;
    // "99999999999" gives INT_MAX, and "-99999999999" gives INT_MIN.
    return static_cast<int>(std::clamp<long long>(*value, INT_MIN, INT_MAX));
}
