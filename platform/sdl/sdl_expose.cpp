#include "platform/sdl/sdl_expose.h"

#include "platform/sdl/sdl_window.h"

namespace platform {

bool DeliverExposure(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        break;
    default:
        return false;
    }
    SdlWindow* window = FindSdlWindow(event.window.windowID);
    // A window without a picture pulls nothing, however big: SDL reports no
    // exposed rectangles, so the whole window comes again.
    if (window && window->OnExposed) {
        const ScreenRect bounds = window->Bounds();  // in the framework's units
        window->OnExposed({0, 0, bounds.width, bounds.height});
    }
    return true;
}

}  // namespace platform
