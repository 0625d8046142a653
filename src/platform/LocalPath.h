// Paths from Qt's widgets back to the file system's bytes.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace platform {

// The bytes of the file that a path shown by Qt names. Qt decodes names by the file system's
// encoding and puts a replacement character for a byte that has no character, so the encoded
// text of such a part names no file: each part of the path that holds one is taken as the one
// entry of its folder that Qt shows under that name (the encoded text when no entry does, for
// a new name). Nothing when more entries than one show alike, as then the choice is unknown.
std::optional<std::string> LocalPath(const QString& shown);

} // namespace platform
