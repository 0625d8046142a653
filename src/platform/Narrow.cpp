#include "platform/Narrow.h"

#include "core/Cp1252.h"
#include "platform/File.h"

#include <QFile>

QString ToQt(const std::string& narrow) {
    return QString::fromStdString(Cp1252ToUtf8(narrow));
}

std::string FromQt(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Utf8ToQt(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString FileErrorText(const CFileException& e) {
    if (!e.m_strFolder.empty())
        return ToQt(e.MessageFormat()).arg(PathToQt(e.m_strFileName), PathToQt(e.m_strFolder));
    return ToQt(e.MessageFormat()).arg(PathToQt(e.m_strFileName));
}
