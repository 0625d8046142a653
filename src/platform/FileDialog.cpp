#include "platform/FileDialog.h"

#include "platform/Narrow.h"

#include <QFile>
#include <QFileDialog>
#include <deque>

namespace platform {
namespace {

struct Interception {
    bool on = false;
    std::deque<std::string> answers;
};

Interception& State() {
    static Interception s;
    return s;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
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
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        std::string name = parts[i];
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

std::string NextAnswer() {
    Interception& s = State();
    if (s.answers.empty())
        return {};
    const std::string answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

std::string WithDefaultExt(const std::string& path, const std::string& ext) {
    const std::size_t slash = path.rfind('/');
    const bool hasExt =
        path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    return path.empty() || hasExt || ext.empty() ? path : path + "." + ext;
}

std::string ChosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

} // namespace

std::string GetOpenFileName(QWidget* owner, const std::string& filter) {
    if (State().on)
        return NextAnswer();
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(NameFilters(filter));
    return ChosenPath(dialog);
}

std::string GetSaveFileName(QWidget* owner, const std::string& filter,
                            const std::string& defaultExt, bool overwritePrompt) {
    if (State().on)
        return WithDefaultExt(NextAnswer(), defaultExt);
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    return WithDefaultExt(ChosenPath(dialog), defaultExt);
}

namespace test {

void InterceptFileDialogs(bool on) {
    State().on = on;
    State().answers.clear();
}

void QueueFileDialogAnswer(const std::string& path) {
    State().answers.push_back(path);
}

} // namespace test
} // namespace platform
