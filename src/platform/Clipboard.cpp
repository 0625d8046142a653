/*
 * Each function wraps its content in a new QMimeData and hands it to the application clipboard,
 * which takes ownership and replaces what it held. The two text functions differ only in how they
 * convert to QString: one from the narrow encoding, the other from UTF-8.
 */
#include "platform/Clipboard.h"

#include "platform/Narrow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace platform {
namespace {

bool Place(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no clipboard to take ownership, the data is deleted here.
    if (!clipboard) {
        delete data;
        return false;
    }
    clipboard->setMimeData(data);
    return true;
}

} // namespace

bool SetClipboardText(const std::string& narrow) {
    auto* data = new QMimeData;
    data->setText(ToQt(narrow));
    return Place(data);
}

bool SetClipboardUtf8(const std::string& utf8) {
    auto* data = new QMimeData;
    data->setText(Utf8ToQt(utf8));
    return Place(data);
}

bool SetClipboardImage(const QImage& image) {
    auto* data = new QMimeData;
    data->setImageData(image);
    return Place(data);
}

} // namespace platform
