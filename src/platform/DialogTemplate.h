// Dialog templates: a caption, a size and controls placed in dialog units.
#pragma once

#include <vector>

namespace platform {

enum class ControlKind {
    DefPushButton,
    PushButton,
    Edit,
    Static,
    GroupBox,
    CheckBox,
    RadioButton, // a radio button with the group style starts a new group
    Slider,      // horizontal trackbar
    UpDown,      // vertical up-down control; its buddy is set when the dialog opens
};

// Control style bits the layer honours.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kStyleGroup = 1u << 0,       // first control of a radio group
    kStyleReadOnly = 1u << 1,    // edit: read only
    kStyleMultiLine = 1u << 2,   // edit: several lines
    kStyleCentre = 1u << 3,      // edit: centred text
    kStyleNumber = 1u << 4,      // edit: only digits can be typed
    kStyleRight = 1u << 5,       // static: right-aligned text
    kStyleTicks = 1u << 6,       // slider: a tick at every position, on both sides
    kStyleSetBuddyInt = 1u << 7, // up-down: writes its position into its buddy
    kStyleArrowKeys = 1u << 8,   // up-down: the up and down keys in its buddy step it
    kStyleNoTabStop = 1u << 9,   // not reached with the tab key
};

struct ControlTemplate {
    int id; // -1 for controls without an identifier
    ControlKind kind;
    const char* text;
    int x, y, cx, cy; // dialog units
    unsigned style;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy; // dialog units
    std::vector<ControlTemplate> controls;
};

} // namespace platform
