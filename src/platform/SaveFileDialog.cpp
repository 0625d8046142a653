#include "platform/SaveFileDialog.h"

#include <QLineEdit>
#include <QMessageBox>

namespace platform {

SaveFileDialog::SaveFileDialog(QWidget* owner) : QFileDialog(owner) {
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptSave);
}

QString SaveFileDialog::Chosen() const {
    return m_typed.isEmpty() ? selectedFiles().value(0) : m_typed;
}

QLineEdit* SaveFileDialog::NameEdit() const {
    // A native dialog is shown instead of these widgets, which Qt then keeps off the screen.
    if (testAttribute(Qt::WA_DontShowOnScreen))
        return nullptr;
    return findChild<QLineEdit*>("fileNameEdit");
}

void SaveFileDialog::accept() {
    m_typed.clear();
    QLineEdit* edit = NameEdit();
    // An empty box leaves the choice to the list (a folder clicked in it is opened).
    if (!edit || edit->text().isEmpty()) {
        QFileDialog::accept();
        return;
    }
    const QString typed = edit->text();
    const QString path = directory().absoluteFilePath(typed);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        edit->clear();
        return;
    }
    // Qt reads the name right unless it holds quotes or names a folder from the current folder.
    if (typed.contains('"') || QFileInfo(typed).isDir())
        ChooseTyped(path);
    else
        QFileDialog::accept();
}

void SaveFileDialog::ChooseTyped(QString path) {
    QFileInfo info(path);
    if (!defaultSuffix().isEmpty() && !info.fileName().contains('.')) {
        path += '.' + defaultSuffix();
        info.setFile(path);
    }
    if (info.exists() && !testOption(QFileDialog::DontConfirmOverwrite) &&
        QMessageBox::warning(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_typed = path;
    QDialog::accept();
}

} // namespace platform
