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
};

// Control style bits the layer honours.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kStyleGroup = 1u << 0,     // first control of a radio group
    kStyleReadOnly = 1u << 1,  // edit: read only
    kStyleMultiLine = 1u << 2, // edit: several lines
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
