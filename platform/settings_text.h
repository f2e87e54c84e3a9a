#pragma once
// The text of a settings file: one value a line "Name=Data", lines ended by
// LF or CR LF (the last one maybe by nothing). Lines that are not values,
// values the program does not know and the line endings a hand edit left
// are kept byte for byte when one value is set.
#include <optional>
#include <string>
#include <string_view>

namespace platform::settings_text {

// The data of the first line that holds the value name, without its line
// break; nothing when no line holds it.
std::optional<std::string> FindValue(std::string_view text, std::string_view name);

// The text with the value name set to data: the first line that holds it
// becomes "name=data" with its own line break; without one, the line is
// added at the end with the file's line break (a last line without a break
// gets one first). Every other byte stays as it is. name must not be empty
// or hold "=" or a line break, data no line break.
std::string WithValue(std::string_view text, std::string_view name, std::string_view data);

// Whether a line can hold the value and give it back unchanged.
bool Storable(std::string_view name, std::string_view data);

}  // namespace platform::settings_text
