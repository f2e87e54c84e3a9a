#include "platform/sdl/sdl_window_identity.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/exception.h"
#include "platform/png_rgba.h"
#include "platform/resources.h"

namespace platform {

namespace {

// SDL gives the instance and the class one and the same name; the desktop
// entry wants the usual pair.
void SetClassHint(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    std::string name = kWindowInstanceName, klass = kWindowClassName;
    XClassHint hint{name.data(), klass.data()};
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
}

void SetIcon(SDL_Window* window) {
    const auto png = FindResource("ICON");
    if (!png) return;
    try {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba = DecodePngRgba(*png, width, height);
        // Bytes R, G, B, A in memory whatever the machine's byte order.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface);
        if (!icon) throw Exception(std::string("cannot make a surface: ") + SDL_GetError());
        SDL_SetWindowIcon(window, icon.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalmira: the window icon (res:ICON) is not usable: %s\n", error.what());
    }
}

}  // namespace

void GiveWindowIdentity(SDL_Window* window) {
    SetClassHint(window);
    SetIcon(window);
}

}  // namespace platform
