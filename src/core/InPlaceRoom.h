// New content put over a file's own blocks. Where the file system can share blocks, the file
// takes those of the file that holds the new content, in one step. Elsewhere room is reserved,
// where the file system honours a reservation, for what the new content needs beyond the
// blocks the file has (its holes and the part past its old end), so that a write that cannot
// fit is refused before one byte of the file changes.
#pragma once

#include <sys/types.h>

// Reserves room for `length` bytes written over the file (open for writing, `oldLength` bytes
// long) from its start. 0 when reserved, or when the file system reserves nothing (ext2);
// ENOSPC, EDQUOT or the reservation's other error when they cannot fit. The reservation keeps
// the file's length; after a failure the caller gives back what lies past the old end.
int ReserveRoomInPlace(int fd, off_t oldLength, off_t length);

// Gives the file the blocks of `from`, shared, where the file system can (FICLONE): the file
// then holds the `length` bytes of `from` without needing room of its own. 0 when done, -1 when
// the file system cannot share them (nothing changed; another file system among them), else
// the error.
int CloneInPlace(int to, int from, off_t oldLength, off_t length);
