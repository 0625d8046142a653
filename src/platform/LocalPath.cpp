#include "platform/LocalPath.h"

#include "platform/Narrow.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

std::string LocalPath(const QString& shown) {
    const std::string encoded = PathFromQt(shown);
    struct stat st;
    if (::lstat(encoded.c_str(), &st) == 0)
        return encoded;
    const std::size_t slash = encoded.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : encoded.substr(0, slash + 1);
    const QString name =
        slash == std::string::npos ? shown : shown.mid(shown.lastIndexOf(QLatin1Char('/')) + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return encoded;
    std::string match;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (PathToQt(entry->d_name) == name) {
            match = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    if (matches != 1)
        return encoded;
    return slash == std::string::npos ? match : folder + match;
}

} // namespace platform
