#include "core/FullPath.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

std::string FullPathFrom(const std::string& folder, const std::string& path) {
    const std::string joined = path.compare(0, 1, "/") == 0 ? path : folder + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : parts)
        full += "/" + part;
    return full.empty() ? "/" : full;
}

std::string FullPath(const std::string& path) {
    if (path.empty())
        return path;
    if (path.compare(0, 1, "/") == 0)
        return FullPathFrom("/", path);
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return FullPathFrom(folder, path);
}
