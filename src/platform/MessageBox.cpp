/*
 * Shows modal boxes through QMessageBox or, while tests intercept, records them and answers from a
 * queue. Every entry point ends in UnicodeMessageBox; the narrow and App variants only convert the
 * text or fill in the main window and the application's caption. The interception state is one
 * process-wide object shared by the box calls and the test functions.
 */
#include "platform/MessageBox.h"

#include "platform/MainWindow.h"
#include "platform/Narrow.h"

#include <QMessageBox>
#include <deque>

namespace platform {
namespace {

struct Interception {
    bool on = false;
    std::deque<int> answers;
    std::vector<test::ShownBox> shown;
};

Interception& State() {
    static Interception s;
    return s;
}

} // namespace

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
               Buttons buttons) {
    return UnicodeMessageBox(owner, ToQt(text), caption, icon, buttons);
}

int UnicodeMessageBox(QWidget* owner, const QString& text, const std::string& caption, Icon icon,
                      Buttons buttons) {
    Interception& s = State();
    if (s.on) {
        // The text is recorded in UTF-8, whatever encoding the caller used, before any answer is
        // taken, so a test still sees every box once its queued answers run out.
        s.shown.push_back({text.toStdString(), caption, icon, buttons});
        if (!s.answers.empty()) {
            const int answer = s.answers.front();
            s.answers.pop_front();
            return answer;
        }
        // An empty queue answers as if the first button were pressed.
        return buttons == Buttons::YesNo ? IDYES : IDOK;
    }
    QMessageBox box(owner);
    box.setWindowTitle(ToQt(caption));
    box.setText(text);
    switch (icon) {
    case Icon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::None:
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // This is Ok, or a box closed without a button. An Ok/Cancel box closed that way counts as
    // cancelled, while a box with Ok alone still gives IDOK.
    default:
        return buttons == Buttons::OkCancel && box.clickedButton() == nullptr ? IDCANCEL : IDOK;
    }
}

int AppMessageBox(const std::string& text, Icon icon, Buttons buttons) {
    return MessageBox(MainWindow(), text, kAppCaption, icon, buttons);
}

int AppUnicodeMessageBox(const QString& text, Icon icon, Buttons buttons) {
    return UnicodeMessageBox(MainWindow(), text, kAppCaption, icon, buttons);
}

void ReportFileError(const CFileException& e) {
    AppUnicodeMessageBox(FileErrorText(e), Icon::Stop);
}

void ReportMayNotBeOnDisk(const std::string& path) {
    AppUnicodeMessageBox(ToQt("%1 was written, but may not be on disk yet.").arg(PathToQt(path)),
                         Icon::Warning);
}

namespace test {

void InterceptMessageBoxes(bool on) {
    State().on = on;
    // The queue and the record are cleared both when turning on and when turning off, so answers
    // left over from one test never reach the next.
    State().answers.clear();
    State().shown.clear();
}

void QueueMessageBoxAnswer(int answer) {
    State().answers.push_back(answer);
}

std::vector<ShownBox>& ShownBoxes() {
    return State().shown;
}

} // namespace test
} // namespace platform
