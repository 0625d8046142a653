#include "platform/DisplayCheck.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The value given to one of Qt's own options ("-name VALUE", or "--name VALUE"), or null.
const char* QtOption(int argc, char** argv, const char* name) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        if (option[0] == '-' && option[1] == '-')
            ++option;
        if (option[0] == '-' && std::strcmp(option + 1, name) == 0)
            value = argv[++i];
    }
    return value;
}

const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether each platform of a list such as "xcb;offscreen" (each perhaps with ":arguments") is
// xcb: with any other one in the list Qt has somewhere else to go.
bool OnlyXcb(const std::string& platforms) {
    std::istringstream list(platforms);
    for (std::string entry; std::getline(list, entry, ';');)
        if (entry.substr(0, entry.find(':')) != "xcb")
            return false;
    return true;
}

bool UsesXcb(int argc, char** argv) {
    const char* chosen = QtOption(argc, argv, "platform");
    if (!chosen)
        chosen = Environment("QT_QPA_PLATFORM");
    if (*chosen)
        return OnlyXcb(chosen);
    // Chosen by Qt: in a Wayland session it tries Wayland first.
    return !*Environment("WAYLAND_DISPLAY");
}

bool Reachable(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

const char kNeedsDesktop[] =
    "Quarvel is a viewer with windows: it needs a graphical desktop session. Start it "
    "from a terminal or launcher of that session, or set DISPLAY to a "
    "running X display.\n";

} // namespace

std::optional<std::string> UnusableDisplayMessage(int argc, char** argv) {
    if (!UsesXcb(argc, argv))
        return std::nullopt;
    const char* display = QtOption(argc, argv, "display");
    if (!display)
        display = Environment("DISPLAY");
    if (!*display)
        return std::string("quarvel: no X display is set (DISPLAY is empty or unset), so no "
                           "window can be opened.\n") +
               kNeedsDesktop;
    if (Reachable(display))
        return std::nullopt;
    return std::string("quarvel: the X display \"") + display +
           "\" cannot be reached (no X server answers there, or it refused the connection), "
           "so no window can be opened.\n" +
           kNeedsDesktop;
}

} // namespace platform
