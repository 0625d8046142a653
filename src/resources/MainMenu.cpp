/*
 * Describes the main menu as a tree of entries and the keyboard accelerators as a flat table. Both
 * are static data built on first call and returned by reference.
 */
#include "resources/ProgramResources.h"

#include "resources/Resource.h"

#include <qnamespace.h>

using platform::MenuEntry;

namespace {
// A command entry: text and command id, the flag cleared, and no sub-entries.
MenuEntry Item(const char* text, UINT id) {
    return {text, id, false, {}};
}
// A null text and id 0 make an entry a separator.
MenuEntry Separator() {
    return {nullptr, 0, false, {}};
}
// A sub-menu carries id 0 and owns its entries, which are moved in to avoid a copy.
MenuEntry Popup(const char* text, std::vector<MenuEntry> items) {
    return {text, 0, false, std::move(items)};
}
} // namespace

const platform::MenuResource& MainMenu() {
    // An ampersand marks the next letter as the mnemonic, and text after a tab is the shortcut
    // shown beside the item; for example, Ctrl+O matches the ID_FILE_OPEN entry of the accelerator
    // table. The Recent File entry is the only one with the flag set, and it uses
    // ID_FILE_MRU_FILE1, the id whose update handler in the application enables it only while the
    // recent list has names.
    static const platform::MenuResource menu = {{
        Popup("&File",
              {
                  Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                  Separator(),
                  Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                  Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                  Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                  Separator(),
                  Popup("&Export",
                        {
                            Item("&Bitmaps", ID_EXPORT_BITMAPS),
                            Item("&PVL for Drishti", ID_EXPORT_DRISHTI),
                            Item("&ImageJ", ID_EXPORT_IMAGEJ),
                            Item("&Crop", ID_EXPORT_CROP),
                        }),
                  Separator(),
                  {"Recent File", ID_FILE_MRU_FILE1, true, {}},
                  Separator(),
                  Item("E&xit", ID_APP_EXIT),
              }),
        Popup("&Edit", {Item("&Copy\tCtrl+C", ID_EDIT_COPY)}),
        Popup("&View",
              {
                  Item("&Toolbar", ID_VIEW_TOOLBAR),
                  Item("S&tatus Bar", ID_VIEW_STATUS_BAR),
                  Item("S&lice Bars", ID_VIEW_SLICE_BARS),
                  Item("&Originin", ID_VIEW_ORIGIN_BARS),
                  Separator(),
                  Item("&Slice", ID_VIEW_SLICE),
                  Item("&Zoom", ID_VIEW_ZOOM),
                  Item("&Contrast/Brightness", ID_VIEW_CONTRAST),
              }),
        Popup("&Tag",
              {
                  Item("&Load", ID_TAG_LOAD),
                  Item("&Save", ID_TAG_SAVE),
                  Item("&Clear", ID_TAG_CLEAR),
                  Popup("&Radius",
                        {
                            Item("&1", ID_RADIUS_1),
                            Item("&2", ID_RADIUS_2),
                            Item("&3", ID_RADIUS_3),
                            Item("&4", ID_RADIUS_4),
                            Item("&5", ID_RADIUS_5),
                            Item("&6", ID_RADIUS_6),
                            Item("&7", ID_RADIUS_7),
                            Item("&8", ID_RADIUS_8),
                            Item("&9", ID_RADIUS_9),
                            Item("1&0", ID_RADIUS_10),
                            Item("15", ID_RADIUS_15),
                            Item("20", ID_RADIUS_20),
                            Item("30", ID_RADIUS_30),
                        }),
                  Item("&Enable", ID_TAG_ENABLE),
                  Item("&Disable", ID_TAG_DISABLE),
                  Item("Sphere", ID_TAG_SPHERE),
              }),
        Popup("&Help", {Item("&About Quarvel...", ID_APP_ABOUT)}),
    }};
    return menu;
}

const std::vector<platform::AccelEntry>& MainAccelerators() {
    using namespace platform;
    // Each entry gives a Qt key, a modifier and a command id. A command may appear more than once,
    // as ID_EDIT_COPY does under Ctrl+C and Ctrl+Insert. The same key with different modifiers can
    // lead to different commands, as Insert does under Ctrl and Shift, and F6 does alone and with
    // Shift.
    static const std::vector<AccelEntry> table = {
        {Qt::Key_N, kAccelCtrl, ID_FILE_NEW},         {Qt::Key_O, kAccelCtrl, ID_FILE_OPEN},
        {Qt::Key_S, kAccelCtrl, ID_FILE_SAVE},        {Qt::Key_P, kAccelCtrl, ID_FILE_PRINT},
        {Qt::Key_Z, kAccelCtrl, ID_EDIT_UNDO},        {Qt::Key_X, kAccelCtrl, ID_EDIT_CUT},
        {Qt::Key_C, kAccelCtrl, ID_EDIT_COPY},        {Qt::Key_V, kAccelCtrl, ID_EDIT_PASTE},
        {Qt::Key_Backspace, kAccelAlt, ID_EDIT_UNDO}, {Qt::Key_Delete, kAccelShift, ID_EDIT_CUT},
        {Qt::Key_Insert, kAccelCtrl, ID_EDIT_COPY},   {Qt::Key_Insert, kAccelShift, ID_EDIT_PASTE},
        {Qt::Key_F6, kAccelNone, ID_NEXT_PANE},       {Qt::Key_F6, kAccelShift, ID_PREV_PANE},
    };
    return table;
}
