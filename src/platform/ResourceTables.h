// The program's resources as data tables: strings, menus, accelerators, tool bars and icons.
// The program registers its tables at start-up; the framework builds its windows from them.
#pragma once

#include "platform/Types.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// A menu entry: a command item, a separator (no text, no identifier, no children) or a
// drop-down menu (children).
struct MenuEntry {
    const char* text;
    UINT id;
    bool grayed;
    std::vector<MenuEntry> children;
};

struct MenuResource {
    std::vector<MenuEntry> popups; // the menu bar's drop-down menus in order
};

// Modifier bits of an accelerator.
enum AccelModifier : unsigned { kAccelNone = 0, kAccelCtrl = 1, kAccelShift = 2, kAccelAlt = 4 };

struct AccelEntry {
    int key; // a Qt::Key
    unsigned modifiers;
    UINT id;
};

// A tool bar: button image size, then the buttons in order (identifier 0 is a separator) and
// one text image (XPM) for each button that is not a separator.
struct ToolBarResource {
    int cx, cy;
    std::vector<UINT> ids;
    std::vector<const char* const*> images;
};

// An icon in several sizes, each an XPM text image.
struct IconResource {
    std::vector<const char* const*> images;
};

void RegisterStrings(const std::map<UINT, const char*>& strings);
void RegisterMenu(UINT id, const MenuResource& menu);
void RegisterAccelerators(UINT id, const std::vector<AccelEntry>& table);
void RegisterToolBar(UINT id, const ToolBarResource& toolBar);
void RegisterIcon(UINT id, const IconResource& icon);

// False (and the text left alone) when the string does not exist.
bool LoadString(UINT id, std::string& text);
// The string or an empty one.
std::string LoadString(UINT id);
// Field n (from 0) of a string of fields separated by line feeds; empty when absent.
std::string StringField(const std::string& text, int n);
const MenuResource* FindMenu(UINT id);
const std::vector<AccelEntry>* FindAccelerators(UINT id);
const ToolBarResource* FindToolBar(UINT id);
const IconResource* FindIcon(UINT id);
// The identifier of the program's icon at this place in identifier order, or 0.
UINT IconIdAt(std::size_t index);

} // namespace platform
