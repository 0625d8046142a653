// A file's full path, the way the desktop forms it: lexically, without asking the file system.
// "." and ".." are folded and repeated '/' joined; symbolic links are kept as named.
#pragma once

#include <string>

// The path made absolute against the folder (itself absolute) and folded; ".." at the root
// stays at the root.
std::string FullPathFrom(const std::string& folder, const std::string& path);

// The path made absolute against the current folder; unchanged when that cannot be known.
std::string FullPath(const std::string& path);
