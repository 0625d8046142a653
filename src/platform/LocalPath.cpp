/*
 * Turns a path as Qt shows it back into the file system's bytes, one part at a time. Parts without
 * a replacement character are simply encoded. A part with one becomes the raw name of the entry,
 * in the folder built so far, that Qt shows the same way; EntriesShownAs finds it by reading that
 * folder.
 */
#include "platform/LocalPath.h"

#include "platform/Narrow.h"

#include <QStringList>
#include <dirent.h>
#include <vector>

namespace platform {
namespace {

// The names of the folder's entries that Qt shows as `shown`.
std::vector<std::string> EntriesShownAs(const std::string& folder, const QString& shown) {
    std::vector<std::string> matches;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return matches;
    // Every entry is decoded and compared, and all equal names are kept, so the caller can tell
    // one match from several.
    while (const dirent* entry = ::readdir(dir))
        if (PathToQt(entry->d_name) == shown)
            matches.emplace_back(entry->d_name);
    ::closedir(dir);
    return matches;
}

} // namespace

std::optional<std::string> LocalPath(const QString& shown) {
    // A leading slash gives an empty first part, so "/a" rebuilds as "" + '/' + "a" and stays
    // absolute.
    const QStringList parts = shown.split(QLatin1Char('/'));
    std::string path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString& part = parts[i];
        if (!part.contains(QChar::ReplacementCharacter)) {
            path += PathFromQt(part);
            continue;
        }
        // An empty path means the first part is relative, so it is looked up in the current
        // folder.
        const std::vector<std::string> matches = EntriesShownAs(path.empty() ? "." : path, part);
        if (matches.size() > 1)
            return std::nullopt;
        path += matches.empty() ? PathFromQt(part) : matches.front();
    }
    return path;
}

} // namespace platform
