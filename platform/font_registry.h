#pragma once
// Fonts a program brings with it: font files registered for the process
// while it runs, found again by their family name. (Text drawing looks
// here before asking the system's font configuration.)
#include <string>
#include <vector>

namespace platform {

// Registers a TrueType/OpenType file; raises FileOpenError when it cannot
// be read as a font. Registering the same file again counts once more.
void RegisterFontFile(const std::string& path);
// Drops one registration of the file; unknown files are ignored.
void UnregisterFontFile(const std::string& path);
// The registered file whose family name matches (ignoring case), or empty.
std::string RegisteredFontFile(const std::string& family);
std::vector<std::string> RegisteredFontFamilies();

}  // namespace platform
