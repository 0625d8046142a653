/*
 * Holds the program's resource tables in one process-wide registry of maps keyed by identifier.
 * The Register functions fill them at start-up, and the Find and Load functions look entries up
 * later. Registering an identifier again replaces its earlier entry.
 */
#include "platform/ResourceTables.h"

#include <iterator>

namespace platform {
namespace {

struct Tables {
    std::map<UINT, std::string> strings;
    std::map<UINT, MenuResource> menus;
    std::map<UINT, std::vector<AccelEntry>> accelerators;
    std::map<UINT, ToolBarResource> toolBars;
    std::map<UINT, IconResource> icons;
};

Tables& Registry() {
    static Tables tables;
    return tables;
}

template <class Map> const typename Map::mapped_type* Find(const Map& map, UINT id) {
    auto it = map.find(id);
    // Pointers into a std::map stay valid when other identifiers are added later, but registering
    // the same identifier again overwrites what they point to.
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void RegisterStrings(const std::map<UINT, const char*>& strings) {
    for (const auto& [id, text] : strings)
        Registry().strings[id] = text;
}

void RegisterMenu(UINT id, const MenuResource& menu) {
    Registry().menus[id] = menu;
}

void RegisterAccelerators(UINT id, const std::vector<AccelEntry>& table) {
    Registry().accelerators[id] = table;
}

void RegisterToolBar(UINT id, const ToolBarResource& toolBar) {
    Registry().toolBars[id] = toolBar;
}

void RegisterIcon(UINT id, const IconResource& icon) {
    Registry().icons[id] = icon;
}

bool LoadString(UINT id, std::string& text) {
    const std::string* found = Find(Registry().strings, id);
    if (!found)
        return false;
    text = *found;
    return true;
}

std::string LoadString(UINT id) {
    std::string text;
    LoadString(id, text);
    return text;
}

std::string StringField(const std::string& text, int n) {
    std::size_t start = 0;
    // Skips n line feeds. For "a\nb\nc", n = 1 gives "b", n = 2 gives "c" up to the end, and n = 3
    // runs out of line feeds and gives an empty string.
    for (int i = 0; i < n; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const MenuResource* FindMenu(UINT id) {
    return Find(Registry().menus, id);
}

const std::vector<AccelEntry>* FindAccelerators(UINT id) {
    return Find(Registry().accelerators, id);
}

const ToolBarResource* FindToolBar(UINT id) {
    return Find(Registry().toolBars, id);
}

const IconResource* FindIcon(UINT id) {
    return Find(Registry().icons, id);
}

UINT IconIdAt(std::size_t index) {
    if (index >= Registry().icons.size())
        return 0;
    // Maps iterate in identifier order, so index 0 is the smallest identifier. Reaching an index
    // takes that many steps.
    return std::next(Registry().icons.begin(), static_cast<std::ptrdiff_t>(index))->first;
}

} // namespace platform
