/*
 * Shows Qt's open and save dialogs for filter strings in the pipe-separated form and turns the
 * chosen entry into a local path; a choice that LocalPath cannot resolve gets a warning box and
 * counts as a cancel. Both entry points first ask InterceptedAnswer. While the test switch is on,
 * it records the request and hands back the next queued answer, and no dialog is shown. The
 * dialogs and the test functions share one function-local static state, and InterceptFileDialogs
 * empties both its queue and its record.
 */
#include "platform/FileDialog.h"

#include "platform/LocalPath.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"
#include "platform/SaveFileDialog.h"

#include <QFileDialog>
#include <deque>
#include <optional>

namespace platform {
namespace {

struct Interception {
    bool on = false;
    std::deque<std::string> answers;
    std::vector<test::FileDialogRequest> requests;
};

Interception& State() {
    static Interception s;
    return s;
}

// Empty parts are kept, including one after a trailing separator: "a||" gives "a", "", "". An
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        // When find returns npos, npos as the count takes the rest of the text.
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

QStringList NameFilters(const std::string& filter) {
    QStringList filters;
    const std::vector<std::string> parts = Split(filter, '|');
    // Parts are taken in name/pattern pairs, and an odd last part is ignored. For "Text
    // (*.txt)|*.txt;*.*||" the first pair gives "Text (*.txt *)", and then the empty third part
    // stops the loop.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty name ends the list, as the doubled separator at the end of the string does.
        if (parts[i].empty())
            break;
        std::string name = parts[i];
        // The parenthesised pattern list is dropped from the display name, because the patterns
        // are appended again below in Qt's form.
        const std::size_t open = name.rfind(" (");
        if (open != std::string::npos && name.back() == ')')
            name.erase(open);
        QStringList patterns;
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            if (!pattern.empty())
                patterns << ToQt(pattern == "*.*" ? "*" : pattern);
        filters << ToQt(name) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

namespace {

// The queued answer while intercepting; nothing when the dialog is to be shown.
std::optional<std::string> InterceptedAnswer(test::FileDialogRequest request) {
    Interception& s = State();
    if (!s.on)
        return std::nullopt;
    // The request is recorded even when no answer is queued.
    s.requests.push_back(std::move(request));
    // An empty string rather than nullopt, so the caller returns a cancel instead of showing the
    // dialog.
    if (s.answers.empty())
        return std::string();
    const std::string answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

// Filters and default suffix are set before the dialog runs modally. Only an accepted dialog gives
// true.
bool Accepted(QFileDialog& dialog, const std::string& filter, const std::string& extension) {
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(ToQt(extension));
    return dialog.exec() == QDialog::Accepted;
}

// An empty choice stays empty. A path that LocalPath cannot resolve is warned about and then
// returned empty, exactly like a cancel.
std::string LocalChoice(const QString& chosen) {
    if (chosen.isEmpty())
        return {};
    if (std::optional<std::string> path = LocalPath(chosen))
        return *path;
    AppUnicodeMessageBox(ToQt("%1 cannot be told apart: more than one name in its folders shows "
                              "this way. Rename one of them, then choose again.")
                             .arg(chosen),
                         Icon::Warning);
    return {};
}

} // namespace

std::string GetOpenFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExtension) {
    // The answer is nullopt only when not intercepting. Otherwise even an empty answer returns
    // here.
    if (std::optional<std::string> answer =
            InterceptedAnswer({false, filter, defaultExtension, {}}))
        return *answer;
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // value(0) gives an empty QString when nothing is selected, and LocalChoice treats that as a
    // cancel.
    return Accepted(dialog, filter, defaultExtension) ? LocalChoice(dialog.selectedFiles().value(0))
                                                      : std::string();
}

std::string GetSaveFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialName,
                            bool overwritePrompt) {
    if (std::optional<std::string> answer =
            InterceptedAnswer({true, filter, defaultExtension, initialName}))
        return *answer;
    SaveFileDialog dialog(owner);
    // The overwrite question is suppressed exactly when overwritePrompt is false.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    dialog.selectFile(PathToQt(initialName));
    return Accepted(dialog, filter, defaultExtension) ? LocalChoice(dialog.Chosen())
                                                      : std::string();
}

namespace test {

// Both switching on and switching off clear the queue and the record, so each run starts empty.
void InterceptFileDialogs(bool on) {
    State().on = on;
    State().answers.clear();
    State().requests.clear();
}

const std::vector<FileDialogRequest>& FileDialogRequests() {
    return State().requests;
}

void QueueFileDialogAnswer(const std::string& path) {
    State().answers.push_back(path);
}

} // namespace test
} // namespace platform
