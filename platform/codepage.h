#pragma once
// Texts are single-byte strings in code page 1250 (Central European). These
// helpers give that code page's letter case and its mapping to Unicode.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

unsigned char LowerCp1250(unsigned char c);
unsigned char UpperCp1250(unsigned char c);
std::string LowerCp1250(std::string_view s);
std::string UpperCp1250(std::string_view s);

// Case-insensitive ordering of two texts in code page 1250: <0, 0, >0.
int CompareTextCp1250(std::string_view a, std::string_view b);

// Equality that ignores the case of the ASCII letters only.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The Unicode code point of a code page 1250 byte (undefined bytes give 0xFFFD).
char32_t Cp1250ToUnicode(unsigned char c);
// UTF-8 text to code page 1250; characters outside the code page become '?'.
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view text);

}  // namespace platform
