// The end of the program when memory runs out.
#pragma once

#include <string>

// Shows an error box without owner ("Error", stop icon), then ends the process with status 1.
[[noreturn]] void ShowFatalError(const std::string& text);
