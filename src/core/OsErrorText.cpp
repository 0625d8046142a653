/*
 * Maps error numbers to fixed English phrases. It covers the system's errno values and the
 * program's own codes numbered above them. Any other number falls back to the C library's English
 * description, with its first letter lowered, and otherwise to a text that names the number.
 */
#include "core/OsErrorText.h"

#include <cctype>
#include <cerrno>
#include <cstring>

std::string OsErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return "no space left on the device";
    case EDQUOT:
        return "the disk quota is exceeded";
    case EFBIG:
        return "the file is too large";
    case EROFS:
        return "the file system is read-only";
    case ENAMETOOLONG:
        return "the file name is too long";
    case EACCES:
    // Both access failures read the same to the user.
    case EPERM:
        return "permission denied";
    case ENOENT:
        return "no such file or folder";
    case ENOTDIR:
        return "a part of the path is not a folder";
    case EISDIR:
        return "it is a folder";
    case ELOOP:
        return "too many symbolic links";
    case EIO:
        return "input/output error";
    case EMFILE:
    case ENFILE:
        return "too many open files";
    case ENOMEM:
        return "not enough memory";
    case EBUSY:
    case ETXTBSY:
        return "the file is busy";
    // Each case label must be distinct or the switch will not compile, so these codes must differ
    // from every system number listed here.
    case kErrorIsFifo:
        return "it is a FIFO (named pipe), not a regular file";
    case kErrorIsDevice:
        return "it is a device, not a regular file";
    case kErrorIsSocket:
        return "it is a socket, not a regular file";
    case kErrorForeignLink:
        return "it is, or leads through, a symbolic link that another user made in a folder "
               "that others may write to";
    case kErrorNameTaken:
        return "another file took its name while it was being written";
    case kErrorTemporaryFolderFull:
        return "there is not enough room in the temporary folder";
    case kErrorProtectedFile:
        return "it is a file that this command must not write";
    case EAGAIN:
        return "another program holds the file for the moment";
    case ENXIO:
        return "no such device or address";
    // EINVAL gets a wording about the file system rather than a general invalid-argument text.
    case EINVAL:
        return "the file system does not take this request";
    case EXDEV:
        return "the temporary file is on another file system";
    case ENOTCONN:
        return "the file system is not connected (its server may have ended)";
    case ESTALE:
        return "the file is no longer there on the file server (stale file handle)";
    case kErrorTemporaryFolder:
        return "the temporary folder cannot take the new content";
    case kErrorNoCopy:
        return "no copy of the old content could be kept first";
    case kErrorHeldInMemory:
        return "it is held in memory, and a copy there would not outlive a stop of the machine";
    case kErrorNotYourFolder:
        return "it is not open to you alone";
    case kErrorNoNewNames:
        return "its folder takes no new names";
    default: {
        // In English whatever the locale, as the texts above.
        const char* described = ::strerrordesc_np(error);
        if (!described)
            return "an error the system has no description for (number " + std::to_string(error) +
                   ")";
        std::string text = described;
        // Lowers the first letter so that the text can follow other words. A text whose second
        // letter is also upper case, such as one starting with an acronym like "RPC", keeps its
        // capital; a one-letter text is left as it is.
        if (text.size() > 1 && !std::isupper(static_cast<unsigned char>(text[1])))
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}
