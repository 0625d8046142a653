// The file that writing to a path replaces, found one part of the path at a time so that every
// symbolic link on the way is judged before it is followed. In a sticky folder that anyone may
// write to (a shared /tmp), a link is followed only when it belongs to the user or to the
// folder's owner, whether or not the system enforces that rule itself (fs.protected_symlinks);
// for a file name that the program derives itself, the rule holds for the links on every part
// of the path in any folder that other users may write to (group- or world-writable). A link to a
// file not yet there names that file, by the same rules. Only a regular file, or no file, may
// be the target.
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

// Whose links the path may follow.
enum class LastName {
    Chosen,  // the user chose it: the sticky-folder rule
    Derived, // the program made it up: links of others in folders others may write are refused,
             // on every part of the path
};

ReplaceTarget FindReplaceTarget(const std::string& path, LastName last = LastName::Chosen);

// Opens the target's file as it was found with the given access; -1 with errno set,
// kErrorNameTaken when another file has taken its name since.
int OpenFoundFile(const ReplaceTarget& target, int access);
