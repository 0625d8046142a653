// The file that writing to a path replaces: the path's symbolic links followed where the
// kernel follows them. In a sticky folder that anyone may write to (a shared /tmp), a link is
// followed only when it belongs to the user or to the folder's owner, whether or not the
// system enforces that rule itself (fs.protected_symlinks); a link to a file not yet there
// names that file, by the same rule. Only a regular file, or no file, may be the target.
#pragma once

#include "core/UniqueFd.h"

#include <string>
#include <sys/stat.h>

struct ReplaceTarget {
    // The system's error number (or one of OsErrorText's own), 0 when the target was found.
    int error = 0;
    // The folder that holds the file, open for finding names (O_PATH).
    UniqueFd folder;
    // The file's name in that folder.
    std::string name;
    // The file as it is, open for finding it again (O_PATH); not valid when there is none.
    UniqueFd file;
    struct stat old {};
};

ReplaceTarget FindReplaceTarget(const std::string& path);

// Opens the target's file as it was found, without following a link or blocking, with the
// given access; -1 with errno set, EAGAIN when another file has taken its name since.
int OpenFoundFile(const ReplaceTarget& target, int access);
