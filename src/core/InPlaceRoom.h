// Room for new content written over a file's own blocks. Where the file system writes an
// overwritten block in place, only the holes and the part past the old end need room, and that
// is reserved. Where it puts each overwritten block somewhere new (copy-on-write, or blocks the
// file shares with another), or where nothing can be reserved, the room it reports free must
// hold the whole new content with a margin for its own bookkeeping. Either way the answer is
// known before one byte of the file changes.
#pragma once

#include <sys/types.h>

// 0 when `length` bytes can be written over the file (open for writing, `oldLength` bytes
// long) from its start; ENOSPC (or the reservation's error) when they may not fit.
// `temporary` is the file that holds the new content. The reservation keeps the file's length;
// after a failure the caller gives back what lies past the old end.
int MakeRoomInPlace(int fd, int temporary, off_t oldLength, off_t length);

// Gives the file the temporary file's blocks, shared, where the file system can (FICLONE): the
// file then holds the `length` bytes of `from` without needing room of its own. 0 when done,
// -1 when the file system cannot share them (nothing changed), else the error.
int CloneInPlace(int to, int from, off_t oldLength, off_t length);
