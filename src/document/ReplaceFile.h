// The replacing file (core/ReplacingFile.h) for the commands: its failures thrown as the
// framework's file exception naming the path the user chose.
#pragma once

#include "core/CropWriter.h"
#include "core/ReplacingFile.h"

#include <string>

class CReplacingFile : public ByteSink {
public:
    // Creates the temporary file; throws CFileException when it cannot.
    explicit CReplacingFile(std::string target, const ReplaceRules& rules = {});

    // Throws CFileException.
    void Write(const void* bytes, std::size_t count) override;
    // Puts the file in the target's place; throws CFileException. Warns when the file is
    // written but its folder could not be flushed.
    void Commit();

private:
    void ThrowOnError() const;

    std::string m_target;
    ReplacingFile m_file;
};

// Writes the bytes as the whole content of the file at the path; throws CFileException.
void ReplaceFileWith(const std::string& path, const std::string& bytes,
                     const ReplaceRules& rules = {});
