// A file's full path that names the file the kernel opens for the path as given: "." and
// repeated '/' are folded; a ".." goes up from the folder that the path before it resolves
// to, its symbolic links followed, as the kernel goes; other links are kept as named.
#pragma once

#include <string>

// The path made absolute against the folder (itself absolute) and folded; ".." at the root
// stays at the root. A ".." after parts that name no folder stays, so that the path fails to
// open as the one given does.
std::string FullPathFrom(const std::string& folder, const std::string& path);

// The path made absolute against the current folder; unchanged when that cannot be known.
std::string FullPath(const std::string& path);
