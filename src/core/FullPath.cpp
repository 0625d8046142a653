/*
 * Makes a path absolute by splitting it on '/', dropping empty and "." parts, and taking each ".."
 * from the folder the parts before it resolve to. ResolveFolder gets that folder from stat and
 * realpath and replaces the parts with its resolved ones; only then is the last part dropped.
 * Joined rebuilds the string, giving "/" for no parts.
 */
#include "core/FullPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string full;
    for (const std::string& part : parts)
        full += "/" + part;
    return full.empty() ? "/" : full;
}

// The parts of the folder that the parts so far name, its links resolved; false when they name
// no folder (then the kernel fails at the "..", and so must the path).
bool ResolveFolder(std::vector<std::string>& parts) {
    struct stat st;
    const std::string named = Joined(parts);
    if (::stat(named.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    char* real = ::realpath(named.c_str(), nullptr);
    if (!real)
        return false;
    const std::string resolved(real);
    std::free(real);
    parts.clear();
    // Starting at 1 skips realpath's leading '/'; the root resolves to "/" and so to no parts.
    for (std::size_t start = 1; start < resolved.size();) {
        const std::size_t end = std::min(resolved.find('/', start), resolved.size());
        parts.push_back(resolved.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

} // namespace

std::string FullPathFrom(const std::string& folder, const std::string& path) {
    const std::string joined = path.compare(0, 1, "/") == 0 ? path : folder + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= takes the part after the last '/', which is empty when the path ends in '/' and is
    // then dropped.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!ResolveFolder(parts))
                parts.push_back(part);
            else if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return Joined(parts);
}

std::string FullPath(const std::string& path) {
    if (path.empty())
        return path;
    if (path.compare(0, 1, "/") == 0)
        return FullPathFrom("/", path);
    std::string folder(4096, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the buffer is doubled from 4096
    // until the name fits.
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return FullPathFrom(folder, path);
}
