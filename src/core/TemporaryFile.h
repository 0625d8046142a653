// The file that new content is written to before it takes a file's place: without a name
// where the file system allows it (O_TMPFILE), so that a crash leaves nothing behind; else
// under a name no one can guess. It gets a name only just before it is renamed.
#pragma once

#include "core/UniqueFd.h"

#include <string>
#include <sys/types.h>

// The system's folder for temporary files: $TMPDIR, else /tmp.
std::string SystemTemporaryFolder();

// 64 random bits in hexadecimal: a part of a name that no one can guess.
std::string UnguessableHex();

class TemporaryFile {
public:
    TemporaryFile() = default;
    // Removes the file unless it has been renamed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file, open for reading and writing, in the folder (an O_PATH descriptor will
    // do) with the mode. Returns 0 or the system's error number.
    int Create(int folder, mode_t mode);
    int Fd() const { return m_fd.Get(); }
    // Gives the file a name in its folder, if it has none, and closes it; then renames it to
    // the name. Returns 0 or the system's error number; the file is gone after a failure.
    int RenameTo(const std::string& name);
    // Gives the file the name, which nothing else may have yet, and keeps it open; from then on
    // the file is its name's and no longer removed by this object. 0, EEXIST when the name is
    // taken, or the system's error number.
    int LinkAs(const std::string& name);

private:
    // Gives the unnamed file the name; 0 or the system's error number.
    int LinkUnnamed(const std::string& name) const;
    int Link();

    int m_folder = -1;
    UniqueFd m_fd;
    std::string m_name;
};
