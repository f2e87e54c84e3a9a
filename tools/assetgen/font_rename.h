#pragma once
// Gives a TrueType font a family name of its own. The font's licence asks
// a modified font to carry another name; the program also finds its font
// by that name. Only the 'name' table changes: the copyright, version and
// licence records are kept, the names are replaced, and the checksums of
// the tables and of the whole file are recomputed.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// family: ASCII. Raises platform::Exception when font is not a TrueType file.
std::vector<uint8_t> RenameFontFamily(const std::vector<uint8_t>& font, const std::string& family);

}  // namespace assetgen
