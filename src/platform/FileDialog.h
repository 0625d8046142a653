// File choice: the open and save dialogs with filters in the form
// "Name (*.x;*.y)|*.x;*.y|All Files (*.*)|*.*||".
#pragma once

#include <QStringList>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// Qt's name filters for a filter string: each name with its patterns, space separated, in
// its parentheses.
QStringList NameFilters(const std::string& filter);

// The chosen file's path, or an empty string when cancelled. The default extension (without
// its '.') is added to a name typed without one.
std::string GetOpenFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExtension = {});

// The save dialog: a path for a file to write, starting from the initial name; with
// overwritePrompt the user confirms before an existing file is chosen.
std::string GetSaveFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialName,
                            bool overwritePrompt);

namespace test {
// While intercepting, file dialogs are not shown: each returns the next queued answer (an
// empty answer cancels; an empty queue cancels too).
void InterceptFileDialogs(bool on);
void QueueFileDialogAnswer(const std::string& path);

// What an intercepted dialog was asked to show, oldest first; cleared with the interception.
struct FileDialogRequest {
    bool save = false;
    std::string filter;
    std::string defaultExtension;
    std::string initialName;
};
const std::vector<FileDialogRequest>& FileDialogRequests();
} // namespace test

} // namespace platform
