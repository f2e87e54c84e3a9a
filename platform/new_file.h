#pragma once
// Writing a file that replaces nothing: the name is taken only when nothing
// has it yet (a file, a link), checked and claimed in one step.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace platform {

// A new file could not be created or written; the system's error number
// says why (EEXIST when every numbered name is taken).
class NewFileError : public Exception {
public:
    NewFileError(const std::string& message, int error) : Exception(message), error_(error) {}
    int Error() const { return error_; }

private:
    int error_;
};

// Writes bytes to folder/stem + extension, or, where that is taken, to
// folder/stem + " (2)" + extension, " (3)" and so on; returns the path
// written. A file that cannot be written whole is removed again. Raises
// NewFileError when no name can be claimed or writing fails.
std::string WriteNewFile(std::string_view folder, std::string_view stem, std::string_view extension,
                         std::span<const uint8_t> bytes);

}  // namespace platform
