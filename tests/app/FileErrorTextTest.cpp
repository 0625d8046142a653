// What the user reads when a save fails: the path chosen, and the folder that ran full when it
// is not the path's.
#include "core/OsErrorText.h"
#include "platform/File.h"
#include "platform/Narrow.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

// TMPDIR is set to a folder whose name holds a space and a percent sign, and the path holds %1 %2.
// Every expected text keeps these as written, so no second substitution may touch them.
TEST(FileErrorText, NamesThePathAndTheFolderThatRanFull) {
    const char* before = std::getenv("TMPDIR");
    // The old value is kept so it can be put back at the end; a null from getenv means the
    // variable was unset.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", "/scratch/u 50%2", 1);
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {kErrorTemporaryFolderFull, "There is not enough room in the temporary folder /scratch/u "
                                    "50%2 for the new content of /data/run %1 %2/notes.ttg."},
        {ENOSPC, "There is not enough room on the disk for /data/run %1 %2/notes.ttg."},
        {kErrorForeignLink,
         "An error occurred while accessing /data/run %1 %2/notes.ttg: it is, or leads through, a "
         "symbolic link that another user made in a folder that others may write to."},
        {EAGAIN, "An error occurred while accessing /data/run %1 %2/notes.ttg: another program "
                 "holds the file for the moment."},
    };
    // Each OS error becomes a CFileException for the path. Both what() and FileErrorText must give
    // the case's exact text, one naming the temporary folder and the others the chosen path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const CFileException e(CFileException::OsErrorToException(c.error),
                               "/data/run %1 %2/notes.ttg", c.error);
        EXPECT_EQ(std::string(e.what()), c.text);
        EXPECT_EQ(FileErrorText(e).toStdString(), c.text);
    }
    // TMPDIR is restored, or unset again if it had no value before.
    before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
}

TEST(FileErrorText, SaysWhatAWriteIntoTheFileLeftAndWhere) {
    const std::string path = "/data/run %1 %2/bone.qel";
    // From the cases: the first code picks the message, the second refines it (ENOENT, ENOSPC,
    // kErrorHeldInMemory), the third text names a folder or the places tried, the fourth names
    // where the old content was kept, and a trailing true adds the note on the modification time.
    const struct {
        WriteFailure failure;
        const char* text;
    } cases[] = {
        {{kErrorTemporaryFolder, ENOENT, "/scratch/%3", ""},
         "The new content of /data/run %1 %2/bone.qel cannot wait in the temporary folder "
         "/scratch/%3: it does not exist."},
        {{kErrorTemporaryFolder, ENOSPC, "/scratch", ""},
         "The new content of /data/run %1 %2/bone.qel cannot wait in the temporary folder "
         "/scratch: it has no room or no free inodes left."},
        {{kErrorNoCopy, kErrorHeldInMemory,
          "beside it (its folder takes no new names), in /home/u %2/.local/state/quarvel (no "
          "space left on the device) or in /tmp (it is held in memory, and a copy there would "
          "not outlive a stop of the machine)",
          ""},
         "/data/run %1 %2/bone.qel was left unchanged: new content is written into this file "
         "itself only once a copy of its old content is kept on a disk, and no copy could be "
         "made beside it (its folder takes no new names), in /home/u %2/.local/state/quarvel (no "
         "space left on the device) or in /tmp (it is held in memory, and a copy there would not "
         "outlive a stop of the machine)."},
        {{ENOSPC, 0, "", "", true},
         "There is not enough room on the disk for /data/run %1 %2/bone.qel. Its content is as it "
         "was, but its modification time is now that of this attempt: only its owner may set it "
         "back."},
        {{EDQUOT, 0, "", "/scratch/bone.qel.quarvel-old-0123456789abcdef"},
         "The disk quota is exceeded for /data/run %1 %2/bone.qel. Its old content could not be "
         "written back into it and is kept in /scratch/bone.qel.quarvel-old-0123456789abcdef."},
        {{ENOTCONN, 0, "", ""},
         "An error occurred while accessing /data/run %1 %2/bone.qel: the file system is not "
         "connected (its server may have ended)."},
        {{EISDIR, 0, "", ""}, "/data/run %1 %2/bone.qel is a folder, not a file."},
    };
    // SCOPED_TRACE labels a failure with the expected text, since the cases have no other name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The exception is built from the failure and the path; what() and FileErrorText must
        // agree with the case's text word for word.
        const CFileException e(c.failure, path);
        EXPECT_EQ(std::string(e.what()), c.text);
        EXPECT_EQ(FileErrorText(e).toStdString(), c.text);
    }
}
