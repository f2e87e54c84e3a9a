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

// Starts a program file with its parameters in directory, or opens any other
// file with the desktop's handler. window and show_mode are hints the
// desktop may ignore. Returns whether the start succeeded.
bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                 platform::NativeWindow* window = nullptr, int show_mode = swNormal);

// Opens a web or mail address; "http://" goes in front of an address that
// starts with neither "http://" nor "mailto:".
bool OpenURL(const std::string& address, platform::NativeWindow* window = nullptr);
