// The clipboard: the program's narrow text or a picture, each replacing what it held.
#pragma once

#include <string>

class QImage;

namespace platform {

// Places the text (Windows-1252, converted for the desktop); false when the clipboard is
// not available.
bool SetClipboardText(const std::string& narrow);
// Places a text that is UTF-8 already.
bool SetClipboardUtf8(const std::string& utf8);
bool SetClipboardImage(const QImage& image);

} // namespace platform
