// Binary files for the readers and writers: reads, moves and length, with errors thrown as
// CFileException.
#pragma once

#include "core/FileId.h"
#include "core/ReplacingFile.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

class CFileException : public std::exception {
public:
    enum Cause { none, fileNotFound, accessDenied, genericException, endOfFile, badSeek, diskFull };

    CFileException(Cause cause, std::string path, int osError = 0);
    // A failed write of the file at the path, with what it tells beyond its number.
    CFileException(const WriteFailure& failure, std::string path);
    // The cause that a system error number stands for.
    static Cause OsErrorToException(int osError);
    // Throws the exception for a system error number on the path.
    [[noreturn]] static void ThrowOsError(int osError, const std::string& path);
    // The message naming the path, in the path's bytes.
    const char* what() const noexcept override { return m_message.c_str(); }
    // The message with "%1" where the path goes, "%2" where the folder goes and "%3" where the
    // kept copy goes, when there are such: program text, without the paths.
    const std::string& MessageFormat() const { return m_format; }

    Cause m_cause;
    std::string m_strFileName;
    int m_lOsError;
    // The other folder the message names: the temporary folder that ran full or could not be
    // used.
    std::string m_strFolder;
    // Where the old content of the file is kept when it could not be written back.
    std::string m_strKeptCopy;

private:
    std::string m_format;
    std::string m_message;
};

class CFile {
public:
    enum OpenFlags { modeRead = 0, modeWrite = 1, modeCreate = 2 };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens for reading, or for writing with modeCreate truncating; false with the cause set.
    // Only a regular file opens: a folder, a FIFO or a device is refused as accessDenied.
    bool Open(const std::string& path, unsigned flags, CFileException::Cause* cause = nullptr);
    void Close();

    // Reads up to count bytes at the current position; fewer only at the end of the file.
    // Throws on a read error.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads exactly count bytes, or throws endOfFile.
    void ReadExactly(void* buffer, std::size_t count);
    // Reads exactly count bytes from the offset without moving the position, or throws
    // endOfFile; several threads may read at once.
    void ReadExactlyAt(void* buffer, std::size_t count, uint64_t offset) const;
    void Write(const void* buffer, std::size_t count);
    void SeekToBegin();
    uint64_t GetLength() const;
    // The file that was opened, whatever its names are now.
    FileId GetFileId() const;

    const std::string& GetFilePath() const { return m_path; }
    // The name with its extension, without the folder.
    std::string GetFileName() const;

private:
    int m_fd = -1;
    std::string m_path;
};

// The framework's archive over an open file: loading or storing.
class CArchive {
public:
    CArchive(CFile* file, bool storing) : m_file(file), m_storing(storing) {}
    bool IsStoring() const { return m_storing; }
    CFile* GetFile() const { return m_file; }

private:
    CFile* m_file;
    bool m_storing;
};
