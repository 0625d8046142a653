// File choice: the open dialog with filters in the form
// "Name (*.x;*.y)|*.x;*.y|All Files (*.*)|*.*||".
#pragma once

#include <QStringList>
#include <string>

class QWidget;

namespace platform {

// Qt's name filters for a filter string: each name with its patterns, space separated, in
// its parentheses.
QStringList NameFilters(const std::string& filter);

// The chosen file's path, or an empty string when cancelled.
std::string GetOpenFileName(QWidget* owner, const std::string& filter);

// The save dialog: the chosen path, with the default extension added when the file name has
// none, or an empty string when cancelled. Without the prompt an existing file is chosen
// without a question.
std::string GetSaveFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExt, bool overwritePrompt);

namespace test {
// While intercepting, file dialogs are not shown: each returns the next queued answer (an
// empty answer cancels; an empty queue cancels too).
void InterceptFileDialogs(bool on);
void QueueFileDialogAnswer(const std::string& path);
} // namespace test

} // namespace platform
