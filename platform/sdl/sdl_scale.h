#pragma once
// The SDL back end at a display scale (see platform/display_scale.h): which
// scale the desktop wants, and presenting a picture enlarged into the
// window surface.
#include <cstdint>
#include <optional>

#include <SDL.h>

#include "platform/native_window.h"

struct _XDisplay;

namespace platform {

// The scale asked for, else GDK_SCALE, else the X resource Xft.dpi of the
// display (may be null), else 1.
int DisplayScaleFor(std::optional<int> requested, _XDisplay* display);

// Copies area (in picture pixels) of a 24-bit picture (bytes blue, green,
// red; stride bytes from one row to the next) into the surface with every
// pixel as a scale x scale block. Returns the surface rectangle written,
// empty when the area lies outside the surface.
SDL_Rect PresentScaled(SDL_Surface& surface, const uint8_t* pixels, int stride, const ScreenRect& area, int scale);

}  // namespace platform
