#pragma once
// System helpers: processor features, the temporary directory, and starting
// programs or opening addresses with the desktop's handler.
#include <string>

namespace platform { class NativeWindow; }

// Set once at start: whether the processor has the packed-integer
// extension the blend library's group routines are written for.
extern const bool HasMMX;

// The system's directory for temporary files, with a trailing separator.
std::string TempDirectory();

// Show modes of ExecuteFile.
enum ShowMode { swNormal = 0, swMaximized = 1, swMinimized = 2, swNoActivate = 3 };

// Whether text begins with a URI scheme ("http:", "mailto:", any
// letter-led "name:" of two characters or more); a text starting with "www."
// has none.
bool HasUriScheme(const std::string& text);

// Whether text is an address for the desktop's opener rather than a file: it
// has a URI scheme or starts with "www.".
bool IsAddress(const std::string& text);

// Starts a program file with its parameters in directory, or opens a
// document with the desktop's handler. A relative file or directory is taken
// in the program's data folder (platform::DataDirectory), never in the
// current one. An address (a URI
// scheme, or "www.") goes to the desktop's handler untouched and is never
// looked up as a file. window and show_mode are hints the desktop may ignore.
// Returns whether the start succeeded; false for a file that does not exist.
bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                 platform::NativeWindow* window = nullptr, int show_mode = swNormal);

// Opens a web or mail address with the desktop's handler; "http://" goes in
// front of an address without a URI scheme. Never starts a program file.
bool OpenURL(const std::string& address, platform::NativeWindow* window = nullptr);
