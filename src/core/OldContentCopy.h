// A copy of a file's old content, kept while new content is written into the file itself, so
// that a failed write can be undone and a killed one leaves the old content behind. It is made
// without a name (or under a passing one of its own) and gets its name,
// "<name>.quarvel-old-<16 hexadecimal digits>" (the name cut to fit), only once it is whole and
// on the disk, so that a file under that name always holds the whole old content. It is open to
// no one but its owner.
#pragma once

#include "core/UniqueFd.h"

#include <string>
#include <sys/types.h>

class OldContentCopy {
public:
    OldContentCopy() = default;
    // Removes the copy unless it is kept.
    ~OldContentCopy();
    OldContentCopy(const OldContentCopy&) = delete;
    OldContentCopy& operator=(const OldContentCopy&) = delete;

    // Copies the `length` bytes of `from` (open for reading), named `name`, into a new file in
    // the folder (an O_PATH descriptor will do; the copy keeps its own), sharing blocks where the
    // file system can, flushes it, names it and flushes its name. 0 or the system's error number;
    // nothing is left after a failure.
    int Make(int folder, const std::string& name, int from, off_t length);
    // Writes the copy back as the whole content of `to` (open for writing) and flushes it.
    // 0 or the system's error number.
    int PutBack(int to) const;
    // Removes the copy, while its name still shows it (someone who may write to the folder may
    // have put another file there), and flushes the removal.
    void Remove();
    // Leaves the copy where it is; returns its name in the folder.
    const std::string& Keep();

private:
    UniqueFd m_folder;
    UniqueFd m_fd;
    off_t m_length = 0;
    std::string m_name;
    bool m_kept = false;
};
