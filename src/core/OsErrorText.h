// The cause of a failed file operation in words, the same in every locale.
#pragma once

#include <string>

// Causes the system has no number for, numbered above its own: what a file is that only a
// regular file may be.
constexpr int kErrorIsFifo = 0x10000;
constexpr int kErrorIsDevice = 0x10001;
constexpr int kErrorIsSocket = 0x10002;

// "no space left on the device" for ENOSPC and the like; "system error N" for a number
// without a text of its own.
std::string OsErrorText(int error);
