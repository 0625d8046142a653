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

// The save dialog: the path chosen (asking before an existing file is replaced), or an empty
// string when cancelled. The first of the ';'-separated default extensions is added to a name
// typed without one.
std::string GetSaveFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExtensions);

namespace test {
// While intercepting, file dialogs are not shown: each returns the next queued answer (an
// empty answer cancels; an empty queue cancels too).
void InterceptFileDialogs(bool on);
void QueueFileDialogAnswer(const std::string& path);
} // namespace test

} // namespace platform
