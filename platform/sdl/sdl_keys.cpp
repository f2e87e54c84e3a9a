#include "platform/sdl/sdl_keys.h"

#include "platform/control.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {

// Virtual-key code of an SDL key; 0 for keys the program has no use for.
// Letters go by the layout's symbol, so Ctrl+Q is the key labelled Q.
int VirtualKey(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) return NativeKeyEvent::kKeyEscape;
    if (key == SDLK_PRINTSCREEN) return NativeKeyEvent::kKeyPrint;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    return 0;
}

}  // namespace

bool DeliverKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    NativeKeyEvent k;
    k.key = VirtualKey(event.key.keysym.sym);
    if (k.key == 0) return true;
    const uint16_t mod = event.key.keysym.mod;
    if (mod & KMOD_SHIFT) k.shift |= ssShift;
    if (mod & KMOD_ALT) k.shift |= ssAlt;
    if (mod & KMOD_CTRL) k.shift |= ssCtrl;
    // Without a window manager nobody gives our window the focus, and SDL
    // names no window; the keyboard still reached us, so our only window
    // takes the key.
    SdlWindow* window = event.key.windowID != 0 ? FindSdlWindow(event.key.windowID) : SoleSdlWindow();
    if (window && window->OnKey) window->OnKey(k);
    return true;
}

}  // namespace platform
