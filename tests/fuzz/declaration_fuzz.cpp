// Feeds arbitrary text to the declaration reader: it either reads a tree or
// raises its error naming the file; a tree it read writes out as a text that
// reads back into a tree written out the same again. Deep nesting must end
// in the error, not in a stack overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/declaration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::DeclObject object;
    try {
        object = platform::ParseDeclaration(text, "fuzz.txt");
    } catch (const platform::DeclarationError& error) {
        if (std::string(error.what()).rfind("fuzz.txt:", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::string written = platform::WriteDeclaration(object);
    if (platform::WriteDeclaration(platform::ParseDeclaration(written, "written")) != written) __builtin_trap();
    return 0;
}
