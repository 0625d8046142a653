// File-type registration with the desktop: a freedesktop desktop entry that opens and prints
// files of the type, a shared-mime-info type for its extensions, and the icons of program and
// type, all in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include "platform/Types.h"

#include <QString>
#include <string>
#include <vector>

namespace platform {

struct ShellFileType {
    std::string appName;     // "Quarvel"
    std::string programPath; // the program to run
    std::string typeId;      // the type's identifier: the MIME type is application/x-<id>
    std::string typeName;    // the type's display name
    std::vector<std::string> extensions; // ".qel" ...
    UINT appIcon;
    UINT typeIcon;
    bool printCommand; // the desktop entry offers to print a file
};

// The desktop entry that packaging/ ships, built into the program: its Exec lines start with
// the program's name in lower case.
extern const char kPackagedDesktopEntry[];

QString MimeTypeName(const ShellFileType& type);
QString DesktopEntryPath(const ShellFileType& type);
QString MimePackagePath(const ShellFileType& type);
// The packaged desktop entry with the program's path in its Exec lines; without the print
// command, without its actions.
std::string DesktopEntryText(const ShellFileType& type);
std::string MimePackageText(const ShellFileType& type);

// Writes what differs from what is there and refreshes the desktop's caches when a file changed
// or a cache is missing; false when a file could not be written.
bool RegisterShellFileType(const ShellFileType& type);
// Removes the entry, the type and the icons; rebuilds the caches where other programs' types or
// entries are left, else removes the cache files; then removes the folders left empty, up to the
// data folder itself.
void UnregisterShellFileType(const ShellFileType& type);

} // namespace platform
