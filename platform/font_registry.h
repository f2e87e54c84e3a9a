#pragma once
// Fonts a program brings with it: font files registered for the process
// while it runs, found again by their family name. (Text drawing looks
// here before asking the system's font configuration.)
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A registered file and the style its face has by itself.
struct RegisteredFont {
    std::string path;
    bool bold = false;
    bool italic = false;
};

// Registers a TrueType/OpenType file; raises FileOpenError when it cannot
// be read as a font. Registering the same file again counts once more.
void RegisterFontFile(const std::string& path);
// Drops one registration of the file; unknown files are ignored. The last
// one also drops the faces text drawing keeps open for the file.
void UnregisterFontFile(const std::string& path);
// The registered file whose family name matches (ignoring case), or empty.
std::string RegisteredFontFile(const std::string& family);
// Of the files of the family, the one closest to the style: the right
// weight first, then the right slant. None when the family is not registered.
std::optional<RegisteredFont> FindRegisteredFont(const std::string& family, bool bold, bool italic);
std::vector<std::string> RegisteredFontFamilies();

}  // namespace platform
