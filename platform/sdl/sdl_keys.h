#pragma once
// Keys pressed in our windows.
#include <SDL.h>

namespace platform {

// For a key press in one of our windows, hands the key to that window as a
// virtual-key code with its modifiers; true when the event was a key press.
bool DeliverKey(const SDL_Event& event);

}  // namespace platform
