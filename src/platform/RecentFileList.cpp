/*
 * Keeps a list of full paths, newest first, capped at the configured size, and builds the File
 * menu's texts from it. The list is saved to and read from the profile as numbered entries from
 * "File1" on, and AbbreviatePath shortens each path for display.
 */
#include "platform/RecentFileList.h"

#include "core/FullPath.h"

#include <algorithm>

namespace {
std::string EntryName(int index) {
    return "File" + std::to_string(index + 1);
}

// A menu item shows '&' only when doubled.
std::string EscapeAmpersands(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}
} // namespace

std::string AbbreviatePath(const std::string& path, int maxLength) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
    if (path.size() <= limit)
        return path;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string root = path.compare(0, 1, "/") == 0 ? "/" : "";
    const std::string lead = root + ".../";
    // The name alone is returned when even the root, "..." and the name go over the limit, or when
    // the path has no slash to shorten at.
    if (lead.size() + name.size() > limit || slash == std::string::npos)
        return name;
    // Add trailing folders while they fit.
    std::size_t start = slash;
    // Example with limit 15 and "/home/a/b/file.txt" (18 characters): the start is "/.../file.txt"
    // (13). Adding "b/" gives 15, which fits. Adding "a/" would give 17, so the result is
    // "/.../b/file.txt".
    while (start > 0) {
        const std::size_t previous = path.find_last_of('/', start - 1);
        if (previous == std::string::npos)
            break;
        if (lead.size() + path.size() - (previous + 1) > limit)
            break;
        start = previous;
    }
    return lead + path.substr(start + 1);
}

void CRecentFileList::Add(const std::string& path) {
    const std::string full = FullPath(path);
    // Removing first keeps each path once. With size 4 and four entries, adding a fifth new path
    // drops the oldest.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), full), m_paths.end());
    m_paths.insert(m_paths.begin(), full);
    if (GetCount() > m_size)
        m_paths.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

std::string CRecentFileList::GetDisplayName(int index) const {
    if (index < 0 || index >= GetCount())
        return {};
    return AbbreviatePath(m_paths[static_cast<std::size_t>(index)], m_maxDisplay);
}

std::vector<std::string> CRecentFileList::MenuTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < GetCount(); ++i) {
        const int number = i + 1;
        std::string label;
        // Only the first ten entries get a mnemonic: the digits 1 to 9, and the 0 of 10.
        if (number < 10)
            label = "&" + std::to_string(number);
        else if (number == 10)
            label = "1&0";
        else
            label = std::to_string(number);
        texts.push_back(label + " " + EscapeAmpersands(GetDisplayName(i)));
    }
    return texts;
}

void CRecentFileList::ReadList(const platform::Profile& profile) {
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const std::string path = profile.GetString(m_section, EntryName(i));
        // Empty entries are skipped, so gaps in the settings close up.
        if (!path.empty())
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList(const platform::Profile& profile) const {
    for (int i = 0; i < m_size; ++i) {
        if (i < GetCount())
            profile.WriteString(m_section, EntryName(i), m_paths[static_cast<std::size_t>(i)]);
        else
            profile.RemoveEntry(m_section, EntryName(i));
    }
}
