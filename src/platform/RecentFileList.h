// The recent-file list: the most recent first, kept in the settings, shown in the File menu.
#pragma once

#include "platform/Profile.h"

#include <string>
#include <vector>

class CRecentFileList {
public:
    // The list keeps at most size entries under the section, as entries "File1".."FileN";
    // shown names are shortened to maxDisplay characters.
    CRecentFileList(std::string section, int size, int maxDisplay = 30)
        : m_section(std::move(section)), m_size(size), m_maxDisplay(maxDisplay) {}

    // Puts the file's full path at the top; an entry for the same file moves up.
    void Add(const std::string& path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    const std::string& operator[](int index) const { return m_paths.at(index); }

    // The name shown for an entry: the path, or its end behind "...", or the file name alone.
    std::string GetDisplayName(int index) const;
    // The menu items: "&1 name" .. "&9 name", "1&0 name", then "11 name" .. "16 name".
    std::vector<std::string> MenuTexts() const;

    void ReadList(const platform::Profile& profile);
    void WriteList(const platform::Profile& profile) const;

private:
    std::string m_section;
    int m_size;
    int m_maxDisplay;
    std::vector<std::string> m_paths;
};

// A path shortened to at most maxLength characters: whole when it fits, else the root, "..."
// and as many trailing folders as fit before the file name; the file name alone when not even
// that fits.
std::string AbbreviatePath(const std::string& path, int maxLength);
