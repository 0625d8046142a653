// The cause of a failed file operation in words, the same in every locale.
#pragma once

#include <string>

// "no space left on the device" for ENOSPC and the like; "system error N" for a number
// without a text of its own.
std::string OsErrorText(int error);
