// printf-style formatting and scanf-style number parsing in the C locale, whatever locale the
// process runs in: every number the program writes or reads uses a full stop.
#pragma once

#include <optional>
#include <string>

std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads a number as "%lf" does: leading white space, then the longest number; whatever follows
// is ignored. Nothing when the text does not begin with a number.
std::optional<double> ScanDoubleC(const std::string& text);

// Reads an integer: optional white space and sign, digits, then only white space. Nothing when
// the text is not such an integer or does not fit an int.
std::optional<int> ScanIntC(const std::string& text);
// The same integer, but one that does not fit an int is held at INT_MAX or INT_MIN: text of
// digits is an integer however long it is.
std::optional<int> ScanIntSaturatedC(const std::string& text);
