// The cause of a failed file operation in words, the same in every locale.
#pragma once

#include <string>

// Causes the system has no number for, numbered above its own: what a file is that only a
// regular file may be; a link that another user may have planted; another file at the name
// while it was being replaced; the temporary folder full while it held the new content; the
// output would be a file that must not be written.
constexpr int kErrorIsFifo = 0x10000;
constexpr int kErrorIsDevice = 0x10001;
constexpr int kErrorIsSocket = 0x10002;
constexpr int kErrorForeignLink = 0x10003;
constexpr int kErrorNameTaken = 0x10004;
constexpr int kErrorTemporaryFolderFull = 0x10005;
constexpr int kErrorProtectedFile = 0x10006;

// "no space left on the device" for ENOSPC and the like; "system error N" for a number
// without a text of its own.
std::string OsErrorText(int error);
