#pragma once
// Which font file draws a family in a style: files the program registered
// first, then the system's font configuration; a family found in neither
// is drawn with the sans face, so text never goes missing.
#include <string>
#include <thread>

namespace platform {

struct FontFileMatch {
    std::string path;
    int index = 0;        // face inside a collection file
    bool bold = false;    // the face is bold by itself (otherwise bold is synthesised)
    bool italic = false;  // the face is italic or oblique by itself
};

// The family of the fallback face.
inline constexpr const char* kFallbackFontFamily = "DejaVu Sans";

// family is code page 1250 text. Raises platform::Exception only when not
// even the fallback face can be found.
FontFileMatch FindFontFile(const std::string& family, bool bold, bool italic);

// Loads the system's font configuration on a thread of its own (some
// milliseconds of reading), so that the first text drawn finds it ready
// instead of loading it then; a lookup made meanwhile waits for it. The
// thread is joined when the returned object goes; when no thread can be
// started, nothing is loaded ahead.
std::jthread LoadFontConfigurationAhead();

}  // namespace platform
