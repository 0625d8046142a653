// The cause of a failed file operation in words, the same in every locale.
#pragma once

#include <string>

// Causes the system has no number for, numbered above its own: what a file is that only a
// regular file may be; a link that another user may have planted; another file at the name
// while it was being replaced; the temporary folder full while it held the new content; the
// output would be a file that must not be written; the temporary folder unable to take the new
// content at all; no copy of the old content could be kept before the file was written into.
// The last two come with the system's own number for what went wrong there. Reasons why a folder
// cannot take that copy: it is held in memory (lost when the machine stops), it is not the
// user's alone, or it takes no new names.
constexpr int kErrorIsFifo = 0x10000;
constexpr int kErrorIsDevice = 0x10001;
constexpr int kErrorIsSocket = 0x10002;
constexpr int kErrorForeignLink = 0x10003;
constexpr int kErrorNameTaken = 0x10004;
constexpr int kErrorTemporaryFolderFull = 0x10005;
constexpr int kErrorProtectedFile = 0x10006;
constexpr int kErrorTemporaryFolder = 0x10007;
constexpr int kErrorNoCopy = 0x10008;
constexpr int kErrorHeldInMemory = 0x10009;
constexpr int kErrorNotYourFolder = 0x1000a;
constexpr int kErrorNoNewNames = 0x1000b;

// "no space left on the device" for ENOSPC and the like; for a number without a text of its
// own, the C library's description of it (never the bare number).
std::string OsErrorText(int error);
