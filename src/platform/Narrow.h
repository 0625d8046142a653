// Where the program's narrow text meets the desktop. The program's own strings and the
// header's text fields are Windows-1252, as in the files; file names and paths are bytes in
// the file system's encoding (UTF-8 here). Each is converted by its own encoding.
#pragma once

#include <QString>
#include <string>

class CFileException;

QString ToQt(const std::string& narrow);
std::string FromQt(const QString& text);

// A path for the desktop: a byte without a character shows as the replacement character.
QString PathToQt(const std::string& path);
// A path the desktop gave, as the file system's bytes.
std::string PathFromQt(const QString& path);

// Text that is UTF-8 already (a text joined from pieces of both encodings).
QString Utf8ToQt(const std::string& utf8);

// The exception's message: its program text and the path, each by its own encoding.
QString FileErrorText(const CFileException& e);
