// The program's narrow text is Windows-1252, as in the files; the desktop speaks UTF-8.
#pragma once

#include <string>

std::string Cp1252ToUtf8(const std::string& narrow);
// Characters without a Windows-1252 form, and bytes that are not UTF-8, become '?'.
std::string Utf8ToCp1252(const std::string& utf8);
