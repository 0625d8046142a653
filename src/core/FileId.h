// Which file a descriptor or a name stands for, whatever names it has: its device and inode.
#pragma once

#include <sys/stat.h>

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

inline FileId IdOf(const struct stat& st) {
    return {st.st_dev, st.st_ino};
}
