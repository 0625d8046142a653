/*
 * Copies chosen inode flags between open files through the flag ioctls, then reads them back to
 * confirm.
 */
#include "core/InodeFlags.h"

#include <sys/ioctl.h>

namespace {

// The file's flags; false when the file system keeps none.
bool FlagsOf(int fd, int& flags) {
    flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
}

} // namespace

bool GiveInodeFlags(int to, int from, int which) {
    int wanted = 0, flags = 0;
    // A failed read leaves 0, so a source without flags asks for every chosen flag to be cleared.
    FlagsOf(from, wanted);
    wanted &= which;
    if (!FlagsOf(to, flags))
        return wanted == 0;
    if ((flags & which) == wanted)
        return true;
    int changed = (flags & ~which) | wanted;
    return ::ioctl(to, FS_IOC_SETFLAGS, &changed) == 0 && FlagsOf(to, flags) &&
           (flags & which) == wanted;
}
