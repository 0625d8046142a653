/*
 * Converts between the program's Windows-1252 strings, UTF-8 text and Qt. Paths go through QFile's
 * name encoding instead of the code page. FileErrorText uses both: the code page for the message
 * and the name encoding for each path.
 */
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
    // In one call, so that no path is searched for markers; the markers present are numbered
    // in the order of the paths.
    const QString format = ToQt(e.MessageFormat());
    const QString path = PathToQt(e.m_strFileName);
    const QString folder = PathToQt(e.m_strFolder);
    const QString kept = PathToQt(e.m_strKeptCopy);
    // The overload is chosen by which paths are present, so the markers count up from %1 without
    // gaps; with no folder, the kept copy fills %2.
    if (!folder.isEmpty() && !kept.isEmpty())
        return format.arg(path, folder, kept);
    if (!folder.isEmpty())
        return format.arg(path, folder);
    if (!kept.isEmpty())
        return format.arg(path, kept);
    return format.arg(path);
}
