// The X display, looked at before Qt starts: Qt's X11 platform ends the process with an abort
// and a text of its own when it cannot connect to one.
#pragma once

#include <optional>
#include <string>

namespace platform {

// What to tell the user when the program would run on the X11 platform (no platform chosen, or
// only "xcb", by QT_QPA_PLATFORM or -platform) and its display (DISPLAY or -display) is not set
// or cannot be connected to; nothing otherwise. Other platforms are left to Qt.
std::optional<std::string> UnusableDisplayMessage(int argc, char** argv);

} // namespace platform
