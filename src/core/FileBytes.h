// Writing and copying bytes at given places of open files, whole or with the error, and flushing
// the names in a folder.
#pragma once

#include <cstddef>
#include <sys/types.h>

// Writes the bytes at the offset. 0 or the system's error number.
int WriteAt(int fd, const unsigned char* bytes, std::size_t count, off_t at);

// Copies the first `length` bytes of `from` to the same places of `to`, in the kernel where it
// can. 0 or the system's error number.
int CopyBytes(int to, int from, off_t length);

// The same, with the writes going straight to the disk, past the page cache, where the file
// system of `to` allows it (O_DIRECT): for a copy that is read back only when something fails,
// so that it takes no memory and leaves its flush little to do. Elsewhere as CopyBytes.
int CopyBytesToDisk(int to, int from, off_t length);

// Flushes the names in the folder (any descriptor of it, O_PATH included). A folder the user may
// not read cannot be flushed by him, and some file systems cannot flush one (EINVAL): both count
// as done. 0 or the system's error number.
int FlushNames(int folder);
