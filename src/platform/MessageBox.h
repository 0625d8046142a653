// Modal message boxes with caption, text, icon and buttons.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class CFileException;
class QString;
class QWidget;

namespace platform {

enum class Icon { None, Stop, Warning, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo };

// The application's name: the caption of the framework's own boxes.
constexpr const char* kAppCaption = "Quarvel";

// Shows a box owned by the given window (none: no owner) and returns IDOK, IDCANCEL, IDYES
// or IDNO. The text is the program's narrow (Windows-1252) text.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
               Buttons buttons = Buttons::Ok);
// The same with a text already converted for the desktop (one that names a file).
int UnicodeMessageBox(QWidget* owner, const QString& text, const std::string& caption, Icon icon,
                      Buttons buttons = Buttons::Ok);

// A box captioned with the application's name, owned by the main window.
int AppMessageBox(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok);
int AppUnicodeMessageBox(const QString& text, Icon icon, Buttons buttons = Buttons::Ok);

// The file exception's message in a stop box captioned with the application's name.
void ReportFileError(const CFileException& e);
// A warning that the file at the path holds its new content but that a crash may still lose it.
void ReportMayNotBeOnDisk(const std::string& path);

namespace test {

struct ShownBox {
    // What the box shows, in UTF-8.
    std::string text;
    std::string caption;
    Icon icon;
    Buttons buttons;
};

// While intercepting, boxes are recorded instead of shown and answered from the queue
// (IDOK, or IDYES for yes/no boxes, when the queue is empty).
void InterceptMessageBoxes(bool on);
void QueueMessageBoxAnswer(int answer);
std::vector<ShownBox>& ShownBoxes();

} // namespace test
} // namespace platform
