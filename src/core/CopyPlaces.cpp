/*
 * Chooses and checks the folders where a copy of a file's old content may be kept. CopyPlacesFor
 * gets the state folder's path from StateFolder, which also creates the folder, and opens each of
 * the two candidates with O_PATH. It drops a folder already seen, refuses one the user does not
 * own alone and refuses one held in memory when the file is not. Places on the file's device go
 * first, and each place carries its error for the caller.
 */
#include "core/CopyPlaces.h"

#include "core/FileId.h"
#include "core/OsErrorText.h"
#include "core/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

bool HeldInMemory(int fd) {
    struct statfs fs;
    // A failed fstatfs counts as not held in memory.
    return ::fstatfs(fd, &fs) == 0 && (fs.f_type == static_cast<decltype(fs.f_type)>(TMPFS_MAGIC) ||
                                       fs.f_type == static_cast<decltype(fs.f_type)>(RAMFS_MAGIC));
}

std::string HomeFolder() {
    // HOME is used only when it is absolute. Otherwise the password entry is used, and "" when
    // neither gives a folder.
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return home;
    const struct passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Makes the folder and those above it that are missing, open to the user alone; each new one's
// name is flushed, so that a copy in it is found after the machine stops.
int MakeFolders(const std::string& path) {
    // Visits each prefix that ends before a slash, then the whole path. Starting at 1 skips the
    // root: "/home/u/x" tries "/home", "/home/u" and "/home/u/x".
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        // A part that already exists is passed over. Any other error stops the walk and is
        // returned.
        if (::mkdir(part.c_str(), 0700) != 0) {
            if (errno != EEXIST)
                return errno;
            continue;
        }
        // For "/home" the last slash is at 0 and the max gives "/". A parent that cannot be opened
        // is not flushed, and no error is reported.
        const std::string parent = part.substr(0, std::max<std::size_t>(part.rfind('/'), 1));
        const UniqueFd above(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (above.Valid())
            ::fsync(above.Get());
    }
    return 0;
}

} // namespace

int StateFolder(std::string& path) {
    const char* state = std::getenv("XDG_STATE_HOME");
    // XDG_STATE_HOME is used only when it is absolute.
    std::string base = state && *state == '/' ? state : "";
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (home.empty())
            return ENOENT;
        base = home + "/.local/state";
    }
    // The path is set even when making the folders fails, so the caller can report it.
    path = base + "/quarvel";
    return MakeFolders(path);
}

std::vector<CopyPlace> CopyPlacesFor(int file) {
    std::string state;
    const int made = StateFolder(state);
    // Without a home folder the place keeps a readable path and its ENOENT error, and it is never
    // opened.
    const std::string paths[] = {state.empty() ? "~/.local/state/quarvel" : state,
                                 SystemTemporaryFolder()};
    struct stat of;
    // When the file cannot be examined, no place counts as on its disk.
    const bool known = ::fstat(file, &of) == 0;
    const bool inMemory = HeldInMemory(file);
    std::vector<CopyPlace> places, elsewhere;
    std::vector<FileId> seen;
    for (std::size_t i = 0; i < 2; ++i) {
        CopyPlace place{paths[i], UniqueFd(), i == 0 ? made : 0};
        struct stat st {};
        if (place.error == 0) {
            place.folder = UniqueFd(::open(place.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!place.folder.Valid() || ::fstat(place.folder.Get(), &st) != 0)
                place.error = errno;
            else if (std::find(seen.begin(), seen.end(), IdOf(st)) != seen.end())
                continue; // the same folder as the one before
            // The state folder is the user's own: no one else may rename or remove the copy.
            else if (i == 0 && (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0))
                place.error = kErrorNotYourFolder;
            else if (!inMemory && HeldInMemory(place.folder.Get()))
                place.error = kErrorHeldInMemory;
            // A refused place has its folder closed, so only places that can serve hold a valid
            // descriptor.
            if (place.error != 0)
                place.folder.Reset();
            else
                seen.push_back(IdOf(st));
        }
        // Where the copy can share the file's blocks first.
        const bool sameDisk = known && place.folder.Valid() && st.st_dev == of.st_dev;
        (sameDisk ? places : elsewhere).push_back(std::move(place));
    }
    // Order within each group is kept: the state folder before the temporary folder.
    for (CopyPlace& place : elsewhere)
        places.push_back(std::move(place));
    return places;
}
