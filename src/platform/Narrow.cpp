#include "platform/Narrow.h"

#include "core/Cp1252.h"

QString ToQt(const std::string& narrow) {
    return QString::fromStdString(Cp1252ToUtf8(narrow));
}

std::string FromQt(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}
