// A file written whole or not at all. The bytes go to a new file under a short temporary name
// in the target's folder; only once they are all on the disk does it take the target's name.
// A symbolic link is written through: the file it names is replaced, the link stays. The
// replaced file's permission bits are kept. A failure leaves the target as it was and removes
// the temporary file.
#pragma once

#include <cstddef>
#include <string>

class ReplacingFile {
public:
    // Creates the temporary file; see Error().
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The system's error number of the first step that failed; 0 while none has.
    int Error() const { return m_error; }
    // Appends the bytes; does nothing once a step has failed.
    void Write(const void* bytes, std::size_t count);
    // Flushes the file to the disk, closes it, renames it over the target and flushes the
    // folder. Returns Error().
    int Commit();

private:
    void Fail(int error);

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};

// Writes the bytes as the whole content of the file at the path. Returns 0 or the system's
// error number.
int ReplaceFileWith(const std::string& path, const void* bytes, std::size_t count);
