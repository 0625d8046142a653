// A file written whole or not at all, that stays what it was. A symbolic link is written
// through where the kernel would follow it (core/ReplaceTarget.h); only a regular file is
// replaced. The bytes go to a temporary file in the target's folder (core/TemporaryFile.h).
// When the new file can have everything the old one had (owner, group, permission bits,
// extended attributes with the ACL, inode flags) and the old one has a single name, the
// temporary file is flushed and renamed over it. Otherwise (or when the folder takes no new
// names) the new content goes into the old file itself. Either way the old file is locked
// first, so that one save at a time goes into it or replaces it, and its name must still show
// it under the lock. Before a write into the file changes it, a whole copy of its old content is
// kept on a disk that outlives it (core/OldContentCopy.h, core/CopyPlaces.h): no step after
// that, not even the taking of the temporary file's blocks where the file system can share
// them, is needed to be done in one piece. Then the file takes those blocks, or room is
// reserved where the file system honours it (core/InPlaceRoom.h) and the new content is written
// over the old. When that fails, the old content is written back; when even that fails, the
// copy stays and the failure says where. The copy goes once the new content is on the disk. A
// failure before the file changes leaves it as it was, its modification time included where the
// user may set it back.
#pragma once

#include "core/FileId.h"
#include "core/OldContentCopy.h"
#include "core/ReplaceTarget.h"
#include "core/TemporaryFile.h"

#include <cstddef>
#include <string>
#include <vector>

// What a write may take as its target.
struct ReplaceRules {
    LastName last = LastName::Chosen;
    // Files that the write must neither replace nor write into, whatever their names.
    std::vector<FileId> refused;
};

// What a failed write tells beyond its error number.
struct WriteFailure {
    // The system's error number or one of OsErrorText's own; 0 while nothing failed.
    int error = 0;
    // For kErrorTemporaryFolder and kErrorNoCopy: the system's error number behind it.
    int reason = 0;
    // For the errors of the temporary folder: the temporary folder. For kErrorNoCopy: where a
    // copy was tried and why it could not be made there, in words ("beside it (…) or in …").
    std::string folder;
    // The copy that holds the old content when it could not be written back into the file.
    std::string keptCopy;
    // The file's content is as it was, but its modification time is that of the failed write:
    // only its owner may set it back.
    bool timeMoved = false;
};

class ReplacingFile {
public:
    // Finds the target and creates the temporary file; see Error().
    explicit ReplacingFile(const std::string& target, const ReplaceRules& rules = {});
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The system's error number (or one of OsErrorText's own) of the first step that failed;
    // 0 while none has.
    int Error() const { return m_failure.error; }
    const WriteFailure& Failure() const { return m_failure; }
    // Appends the bytes; does nothing once a step has failed.
    void Write(const void* bytes, std::size_t count);
    // Puts the new content in the target's place and flushes it to the disk. Returns Error().
    int Commit();
    // After a Commit that succeeded: the folder could not be flushed, so after a crash the
    // name may still show the old content.
    bool MayNotBeOnDisk() const { return m_mayNotBeOnDisk; }

private:
    // Keeps the first error; 0 is none.
    void Fail(int error, int reason = 0, const std::string& folder = {});
    void FlushBuffer();
    void StartWriteBack();
    void Rename();
    void WriteInPlace();
    // Puts the new content into the file (open for reading and writing) once a copy of the old
    // one is kept.
    enum class PutResult { Done, Untouched, Changed };
    PutResult PutInto(int to, const struct stat& before);
    // Makes the copy beside the file where its folder takes new names, else (or when there it
    // cannot be made) in the first of the other places that can take it. False, with the
    // failure, when none can; `folder` is then where the copy is.
    bool KeepOldContent(OldContentCopy& copy, int from, off_t length, std::string& folder);
    void CopyToTarget(int to, off_t from, off_t end);
    // A failed write into the temporary file: where it waits outside the target's folder, a
    // full disk is that folder's.
    void FailWriting(int error);
    // Gives back what a failed reservation took past the old end, keeping the old times where
    // the user may set them.
    void GiveBackRoom(int to, const struct stat& before);

    ReplaceTarget m_target;
    // Where the temporary file is when the target's folder takes no new names.
    UniqueFd m_stagingFolder;
    TemporaryFile m_temporary;
    bool m_inPlace = false;
    std::vector<unsigned char> m_buffer;
    std::size_t m_buffered = 0;
    off_t m_length = 0;
    off_t m_writeBackFrom = 0;
    WriteFailure m_failure;
    bool m_mayNotBeOnDisk = false;
};

// Writes the bytes as the whole content of the file at the path. Returns 0 or the error number.
int ReplaceFileWith(const std::string& path, const void* bytes, std::size_t count,
                    const ReplaceRules& rules = {});
