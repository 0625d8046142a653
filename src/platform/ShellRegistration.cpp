#include "platform/ShellRegistration.h"

#include "platform/ResourceTables.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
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

QString MimeFolder() {
    return DataHome() + "/mime";
}

QString ApplicationsFolder() {
    return DataHome() + "/applications";
}

// The file for each type that update-mime-database writes under the type's media folder.
QString MimeTypeFile(const ShellFileType& type) {
    return MimeFolder() + '/' + MimeTypeName(type) + ".xml";
}

// Runs the program that rebuilds the folder's caches, where it is installed.
void RebuildCache(const QString& program, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(program);
    if (!path.isEmpty() && QFileInfo(folder).isDir())
        QProcess::execute(path, {folder});
}

// Rebuilds the folder's cache when the folder's files changed or the cache is not there (an
// earlier start found no such program, say).
void Refresh(const QString& program, const QString& folder, const QString& cache, bool changed) {
    if (changed || !QFileInfo::exists(folder + '/' + cache))
        RebuildCache(program, folder);
}

void RefreshCaches(bool changed) {
    Refresh(QStringLiteral("update-mime-database"), MimeFolder(), QStringLiteral("mime.cache"),
            changed);
    Refresh(QStringLiteral("update-desktop-database"), ApplicationsFolder(),
            QStringLiteral("mimeinfo.cache"), changed);
}

// True when the folder, or a folder below it, holds a file other than those named.
bool HoldsOtherFiles(const QString& folder, const QStringList& names) {
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        if (!names.contains(it.next()))
            return true;
    return false;
}

// Where other programs' types or entries are left, the cache is rebuilt without the removed
// ones; where none is left, the cache files go with them.
void RebuildOrRemoveCaches(const QString& program, const QString& folder, const QString& sources,
                           const QStringList& caches) {
    QStringList paths;
    for (const QString& cache : caches)
        paths << folder + '/' + cache;
    if (HoldsOtherFiles(sources, paths))
        RebuildCache(program, folder);
    else
        for (const QString& path : paths)
            QFile::remove(path);
}

// Removes the folder, then each folder above it up to the data folder itself, while they are
// empty.
void RemoveEmptyFolders(const QString& folder) {
    const QString top = QDir::cleanPath(DataHome());
    QString path = QDir::cleanPath(folder);
    while ((path == top || path.startsWith(top + '/')) && QDir().rmdir(path))
        path = QFileInfo(path).path();
}

QByteArray PngOf(const char* const* image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPixmap(image).toImage().save(&buffer, "PNG");
    return bytes;
}

// The files that the registration writes, with their content.
std::vector<std::pair<QString, QByteArray>> RegistrationFiles(const ShellFileType& type) {
    std::vector<std::pair<QString, QByteArray>> files = {
        {DesktopEntryPath(type), QByteArray::fromStdString(DesktopEntryText(type))},
        {MimePackagePath(type), QByteArray::fromStdString(MimePackageText(type))},
    };
    for (const auto& [path, image] : IconFiles(type.appIcon, "apps", AppIconName(type)))
        files.push_back({path, PngOf(image)});
    for (const auto& [path, image] : IconFiles(type.typeIcon, "mimetypes", TypeIconName(type)))
        files.push_back({path, PngOf(image)});
    return files;
}

} // namespace

QString MimeTypeName(const ShellFileType& type) {
    return QStringLiteral("application/x-") + Lower(type.typeId);
}

QString DesktopEntryPath(const ShellFileType& type) {
    return ApplicationsFolder() + '/' + Lower(type.appName) + ".desktop";
}

QString MimePackagePath(const ShellFileType& type) {
    return MimeFolder() + "/packages/" + Lower(type.appName) + '-' + Lower(type.typeId) + ".xml";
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
    bool ok = true;
    for (const auto& [path, bytes] : RegistrationFiles(type))
        ok = WriteIfDifferent(path, bytes, changed) && ok;
    RefreshCaches(changed);
    return ok;
}

void UnregisterShellFileType(const ShellFileType& type) {
    QStringList folders;
    for (const auto& file : RegistrationFiles(type)) {
        QFile::remove(file.first);
        folders << QFileInfo(file.first).path();
    }
    QFile::remove(MimeTypeFile(type));
    folders << QFileInfo(MimeTypeFile(type)).path();
    RebuildOrRemoveCaches(
        QStringLiteral("update-mime-database"), MimeFolder(), MimeFolder() + "/packages",
        {"mime.cache", "globs", "globs2", "types", "subclasses", "aliases", "magic", "icons",
         "generic-icons", "treemagic", "XMLnamespaces", "version"});
    RebuildOrRemoveCaches(QStringLiteral("update-desktop-database"), ApplicationsFolder(),
                          ApplicationsFolder(), {"mimeinfo.cache"});
    for (const QString& folder : folders)
        RemoveEmptyFolders(folder);
}

} // namespace platform
