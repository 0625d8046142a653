// Paths from Qt's widgets back to the file system's bytes.
#pragma once

#include <QString>
#include <string>

namespace platform {

// The bytes of the file that a path shown by Qt names. Qt decodes names by the file system's
// encoding and puts a replacement character for a byte that has no character, so the encoded
// text of such a name names no file: then the one entry of the folder that Qt would show under
// that name is taken. Anything else is the encoded text.
std::string LocalPath(const QString& shown);

} // namespace platform
