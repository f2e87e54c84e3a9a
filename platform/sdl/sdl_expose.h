#pragma once
// What the window system reports as lost from a window's picture.
#include <SDL.h>

namespace platform {

// For a window event that leaves (part of) one of our windows without its
// picture (exposed, shown, restored, maximised, resized), asks that window
// to present its last composed picture again; true when the event was one
// of those.
bool DeliverExposure(const SDL_Event& event);

}  // namespace platform
