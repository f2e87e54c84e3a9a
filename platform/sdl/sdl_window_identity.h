#pragma once
// How a window names itself to the desktop: its class (for the desktop
// entry and the task bar) and its icon.
#include <SDL.h>

namespace platform {

// The class name pair the desktop entry's StartupWMClass matches.
inline constexpr const char* kWindowInstanceName = "kalmira";
inline constexpr const char* kWindowClassName = "Kalmira";

// Sets the window's class (under X11: WM_CLASS "kalmira", "Kalmira") and,
// when the program carries the resource "ICON" (a PNG), its icon. Call it
// before the window is first shown: window managers read both at mapping.
// A damaged icon is reported on stderr and leaves the window without one.
void GiveWindowIdentity(SDL_Window* window);

}  // namespace platform
