#pragma once
// Writing a file that replaces nothing: the name is taken only when nothing
// has it yet (a file, a link), checked and claimed in one step.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to folder/stem + extension, or, where that is taken, to
// folder/stem + " (2)" + extension, " (3)" and so on; returns the path
// written. A file that cannot be written whole is removed again. Raises
// FileOpenError when no name can be claimed, StreamError when writing fails.
std::string WriteNewFile(std::string_view folder, std::string_view stem, std::string_view extension,
                         std::span<const uint8_t> bytes);

}  // namespace platform
