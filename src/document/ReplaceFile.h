// A file written whole or not at all: the bytes go to a temporary file beside the target,
// which takes the target's name only once everything has been written. A failed write
// leaves a file it was to replace as it was.
#pragma once

#include "core/CropWriter.h"
#include "platform/File.h"

#include <string>

class CReplacingFile : public ByteSink {
public:
    // Creates the temporary file; throws CFileException naming the target when it cannot.
    explicit CReplacingFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~CReplacingFile() override;
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Throws CFileException naming the target.
    void Write(const void* bytes, std::size_t count) override;
    // Closes the temporary file and renames it over the target.
    void Commit();

private:
    std::string m_target;
    std::string m_temporary;
    CFile m_file;
    bool m_committed = false;
};

// Writes the bytes as the whole content of the file at the path.
void ReplaceFileWith(const std::string& path, const std::string& bytes);
