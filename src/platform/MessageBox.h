// Modal message boxes with caption, text, icon and buttons.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class Icon { None, Stop, Warning, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo };

// The application's name: the caption of the framework's own boxes.
constexpr const char* kAppCaption = "Quarvel";

// Shows a box owned by the given window (none: no owner) and returns IDOK, IDCANCEL, IDYES
// or IDNO.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
               Buttons buttons = Buttons::Ok);

// A box captioned with the application's name, owned by the main window.
int AppMessageBox(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok);

namespace test {

struct ShownBox {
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
