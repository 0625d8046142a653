#include "core/ImageJPath.h"

#include "core/CFormat.h"
#include "core/Utf8.h"

#include <cstdint>

namespace {

// The options that ImageJ's raw importer reads from the options string.
constexpr const char* kImporterKeys[] = {
    "image=", "width=", "height=", "offset=", "number=", "gap="};

bool AsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ImageJ takes a key that follows anything but a letter. Only ASCII letters are taken as
// letters here, so that a key behind any other character is refused whatever ImageJ makes of
// that character.
std::string KeyFault(const std::string& path) {
    for (const char* key : kImporterKeys) {
        for (std::size_t at = path.find(key); at != std::string::npos; at = path.find(key, at + 1))
            if (at == 0 || !AsciiLetter(path[at - 1]))
                return FormatC("the option \"%s\"", key);
    }
    return {};
}

} // namespace

std::string ImageJPathFault(const std::string& path) {
    // The faults in the order of their harm: a line break lets the name run as macro code.
    std::string control, bracket, latin1;
    uint32_t cp = 0;
    for (std::size_t at = 0; at < path.size();) {
        if (!NextUtf8CodePoint(path, at, cp))
            return "a byte that is not UTF-8 text";
        if ((cp < 0x20 || cp == 0x7F) && control.empty())
            control = FormatC("the control character U+%04X", static_cast<unsigned>(cp));
        else if ((cp == '[' || cp == ']') && bracket.empty())
            bracket = FormatC("the character '%c'", static_cast<char>(cp));
        else if (cp > 0xFF && latin1.empty())
            latin1 = FormatC("the character U+%04X, which ISO-8859-1 has no form for",
                             static_cast<unsigned>(cp));
    }
    for (const std::string* fault : {&control, &bracket, &latin1})
        if (!fault->empty())
            return *fault;
    return KeyFault(path);
}
