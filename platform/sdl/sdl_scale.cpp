/*
 * Decides the display scale and enlarges picture areas into an SDL window surface. When no scale
 * was asked for, DisplayScaleFor reads Xft.dpi from the display's resource string and hands it,
 * with GDK_SCALE, to ChooseDisplayScale. PresentScaled clips the area to the surface in picture
 * pixels, locks the surface and writes each source pixel as a scale x scale block. It writes
 * straight into RGB888 surfaces and converts through a temporary buffer for any other layout.
 */
#include "platform/sdl/sdl_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/block_scale.h"
#include "platform/display_scale.h"
#include "platform/exception.h"

namespace platform {

namespace {

// The value of Xft.dpi among the display's resources, or "" when it has none.
std::string XftDpi(Display* display) {
    if (!display) return {};
    const char* resources = XResourceManagerString(display);
    if (!resources) return {};
    // The resource manager must be initialised before a database is built from the string.
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return {};
    std::string dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    XrmDestroyDatabase(database);
    return dpi;
}

}  // namespace

int DisplayScaleFor(std::optional<int> requested, _XDisplay* display) {
    if (requested) return *requested;
    const std::string dpi = XftDpi(display);
    // An empty dpi is passed as null, meaning no resource.
    return ChooseDisplayScale(std::nullopt, std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
}

SDL_Rect PresentScaled(SDL_Surface& surface, const uint8_t* pixels, int stride, const ScreenRect& area, int scale) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    // For example, a surface 1000 wide at scale 3 holds 333 picture columns, so an area at x 300
    // with width 50 stops at 333.
    const int x1 = std::min(area.x + area.width, surface.w / scale);
    const int y1 = std::min(area.y + area.height, surface.h / scale);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    const SDL_Rect shown{x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale};
    // stride is the byte length of a whole picture row, at 3 bytes per pixel.
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(y0) * stride + x0 * 3;
    if (SDL_LockSurface(&surface) != 0) throw Exception(std::string("Cannot draw in the window: ") + SDL_GetError());
    // A window surface is 0x00RRGGBB words nearly always: written in place.
    // Any other layout gets the same words converted by SDL.
    if (surface.format->format == SDL_PIXELFORMAT_RGB888) {
        uint8_t* dst = static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(shown.y) * surface.pitch +
                       shown.x * 4;
        ExpandBgr24ToXrgb32(src, stride, x1 - x0, y1 - y0, dst, surface.pitch, scale);
    } else {
        std::vector<uint8_t> words(static_cast<size_t>(shown.w) * shown.h * 4);
        ExpandBgr24ToXrgb32(src, stride, x1 - x0, y1 - y0, words.data(), shown.w * 4, scale);
        uint8_t* dst = static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(shown.y) * surface.pitch +
                       shown.x * surface.format->BytesPerPixel;
        if (SDL_ConvertPixels(shown.w, shown.h, SDL_PIXELFORMAT_RGB888, words.data(), shown.w * 4,
                              surface.format->format, dst, surface.pitch) != 0) {
            // The surface is unlocked before throwing so it is not left locked.
            SDL_UnlockSurface(&surface);
            throw Exception(std::string("Cannot draw in the window: ") + SDL_GetError());
        }
    }
    SDL_UnlockSurface(&surface);
    return shown;
}

}  // namespace platform
