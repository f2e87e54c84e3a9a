#pragma once
// The desktop's clipboard for plain text. On the SDL back end it is the
// desktop's own (the text stays offered while the program runs); on the
// headless back end, or with no application, it is kept in memory, so
// tests can read back what was copied.
#include <string>

namespace platform {

// Offers text (UTF-8) to other programs; false when the desktop refused it.
bool SetClipboardText(const std::string& text);
// The clipboard's text; empty when it holds none.
std::string ClipboardText();

}  // namespace platform
