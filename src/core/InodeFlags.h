// The inode flags that a file's owner may set (chattr): what a replacement keeps of the old
// file beside its owner, mode and attributes.
#pragma once

#include <linux/fs.h>

// No dump, no copy-on-write, compression or none, no access times, synchronous updates.
constexpr int kKeptInodeFlags =
    FS_NODUMP_FL | FS_NOCOW_FL | FS_COMPR_FL | FS_NOCOMP_FL | FS_NOATIME_FL | FS_SYNC_FL;

// Gives the file `to` the flags among `which` that `from` has, and clears those it has not.
// Both are open (not O_PATH). No-copy-on-write takes only while `to` is empty. False when a
// flag cannot be given or taken; a file system without flags has none to give.
bool GiveInodeFlags(int to, int from, int which);
