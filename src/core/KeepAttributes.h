// What decides who may do what with a file, given from an old file to its replacement.
#pragma once

#include <sys/stat.h>

// Gives the new file (open for writing, and open to no one but its owner) the old file's owner,
// group, permission bits and extended attributes, its ACL among them, and takes from it any
// attribute the old file does not have. `from` is the old file open for reading, `old` its status.
// At no step does the new file grant more than the old one. False when any of them cannot be given:
// the new file would not be what the old one was.
bool KeepAttributes(int to, int from, const struct stat& old);
