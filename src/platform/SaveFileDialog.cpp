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

QLineEdit* SaveFileDialog::QuotedNameEdit() const {
    // A native dialog is shown instead of these widgets, which Qt then keeps off the screen.
    if (testAttribute(Qt::WA_DontShowOnScreen))
        return nullptr;
    QLineEdit* edit = findChild<QLineEdit*>("fileNameEdit");
    return edit && edit->text().contains('"') ? edit : nullptr;
}

void SaveFileDialog::accept() {
    m_typed.clear();
    QLineEdit* edit = QuotedNameEdit();
    if (!edit) {
        QFileDialog::accept();
        return;
    }
    QString path = directory().absoluteFilePath(edit->text());
    QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        edit->clear();
        return;
    }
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
