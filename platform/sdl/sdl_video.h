#pragma once
// Starting SDL on the desktop's own display, and on nothing else.

namespace platform {

// Initialises SDL's video, timer and event parts on a desktop display: the
// X11 driver when DISPLAY is set, the Wayland driver when WAYLAND_DISPLAY
// is. SDL's other video drivers (dummy, offscreen, kmsdrm) would run the
// program with no window anyone can see, so they are never tried. Throws a
// one-line message that says what to do when there is no desktop display
// or it cannot be opened.
void StartSdlOnDesktop();

}  // namespace platform
