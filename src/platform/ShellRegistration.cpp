#include "platform/ShellRegistration.h"

#include "platform/ResourceTables.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <sstream>

namespace platform {
namespace {

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString Lower(const std::string& text) {
    return QString::fromStdString(text).toLower();
}

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped,
// then escaped again as a desktop-entry string value.
std::string ExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Icon files: one per image size, under hicolor/<size>/<context>/<name>.png.
std::vector<std::pair<QString, const char* const*>> IconFiles(UINT icon, const QString& context,
                                                              const QString& name) {
    std::vector<std::pair<QString, const char* const*>> files;
    if (const IconResource* resource = FindIcon(icon))
        for (const char* const* image : resource->images) {
            const QSize size = QPixmap(image).size();
            files.push_back(
                {DataHome() +
                     QStringLiteral("/icons/hicolor/%1x%2/").arg(size.width()).arg(size.height()) +
                     context + '/' + name + ".png",
                 image});
        }
    return files;
}

QString AppIconName(const ShellFileType& type) {
    return Lower(type.appName);
}

QString TypeIconName(const ShellFileType& type) {
    return MimeTypeName(type).replace('/', '-');
}

// Writes the bytes unless the file holds them already; true when the file now holds them,
// changed set when it was written.
bool WriteIfDifferent(const QString& path, const QByteArray& bytes, bool& changed) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    changed = true;
    return true;
}

// Runs the program that rebuilds the folder's cache file, when the folder's files changed or
// the cache is not there (an earlier start found no such program, say).
void Refresh(const QString& program, const QString& folder, const QString& cache, bool changed) {
    if (!changed && QFileInfo::exists(folder + '/' + cache))
        return;
    const QString path = QStandardPaths::findExecutable(program);
    if (!path.isEmpty() && QFileInfo(folder).isDir())
        QProcess::execute(path, {folder});
}

void RefreshCaches(bool changed) {
    Refresh(QStringLiteral("update-mime-database"), DataHome() + "/mime",
            QStringLiteral("mime.cache"), changed);
    Refresh(QStringLiteral("update-desktop-database"), DataHome() + "/applications",
            QStringLiteral("mimeinfo.cache"), changed);
}

QByteArray PngOf(const char* const* image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPixmap(image).toImage().save(&buffer, "PNG");
    return bytes;
}

} // namespace

QString MimeTypeName(const ShellFileType& type) {
    return QStringLiteral("application/x-") + Lower(type.typeId);
}

QString DesktopEntryPath(const ShellFileType& type) {
    return DataHome() + "/applications/" + Lower(type.appName) + ".desktop";
}

QString MimePackagePath(const ShellFileType& type) {
    return DataHome() + "/mime/packages/" + Lower(type.appName) + '-' + Lower(type.typeId) + ".xml";
}

std::string DesktopEntryText(const ShellFileType& type) {
    const std::string program = "Exec=" + Lower(type.appName).toStdString() + ' ';
    const std::string exec = "Exec=" + ExecArgument(type.programPath) + ' ';
    std::string entry = kPackagedDesktopEntry;
    if (!type.printCommand) {
        const std::size_t actions = entry.find("\n\n[Desktop Action ");
        if (actions != std::string::npos)
            entry.erase(actions + 1);
    }
    std::istringstream lines(entry);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (!type.printCommand && line.rfind("Actions=", 0) == 0)
            continue;
        if (line.rfind(program, 0) == 0)
            line.replace(0, program.size(), exec);
        text += line + '\n';
    }
    return text;
}

std::string MimePackageText(const ShellFileType& type) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        MimeTypeName(type).toStdString() +
        "\">\n"
        "    <comment>" +
        XmlEscaped(type.typeName) +
        "</comment>\n"
        "    <icon name=\"" +
        TypeIconName(type).toStdString() + "\"/>\n";
    for (const std::string& extension : type.extensions)
        text += "    <glob pattern=\"*" + XmlEscaped(extension) + "\"/>\n";
    text += "  </mime-type>\n"
            "</mime-info>\n";
    return text;
}

bool RegisterShellFileType(const ShellFileType& type) {
    bool changed = false;
    bool ok = WriteIfDifferent(DesktopEntryPath(type),
                               QByteArray::fromStdString(DesktopEntryText(type)), changed);
    ok = WriteIfDifferent(MimePackagePath(type), QByteArray::fromStdString(MimePackageText(type)),
                          changed) &&
         ok;
    for (const auto& [path, image] : IconFiles(type.appIcon, "apps", AppIconName(type)))
        ok = WriteIfDifferent(path, PngOf(image), changed) && ok;
    for (const auto& [path, image] : IconFiles(type.typeIcon, "mimetypes", TypeIconName(type)))
        ok = WriteIfDifferent(path, PngOf(image), changed) && ok;
    RefreshCaches(changed);
    return ok;
}

void UnregisterShellFileType(const ShellFileType& type) {
    QFile::remove(DesktopEntryPath(type));
    QFile::remove(MimePackagePath(type));
    for (const auto& file : IconFiles(type.appIcon, "apps", AppIconName(type)))
        QFile::remove(file.first);
    for (const auto& file : IconFiles(type.typeIcon, "mimetypes", TypeIconName(type)))
        QFile::remove(file.first);
    RefreshCaches(true);
}

} // namespace platform
