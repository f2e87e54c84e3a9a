#pragma once
// The pointer shape an X server shows, read through the XFixes extension
// (opened at run time, so the tests need no link to it), and told apart by
// its outline: which pixels are more opaque than not.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct CursorOutline {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<bool> opaque;  // row by row
};

// The cursor shown on the display right now; none without XFixes.
inline std::optional<CursorOutline> ShownCursor(const std::string& display) {
    static void* library = dlopen("libXfixes.so.3", RTLD_NOW);
    if (!library) return std::nullopt;
    using Query = Bool (*)(Display*, int*, int*);
    using Get = XFixesCursorImage* (*)(Display*);
    auto query = reinterpret_cast<Query>(dlsym(library, "XFixesQueryExtension"));
    auto get = reinterpret_cast<Get>(dlsym(library, "XFixesGetCursorImage"));
    if (!query || !get) return std::nullopt;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return std::nullopt;
    std::optional<CursorOutline> shown;
    int events = 0, errors = 0;
    if (query(x, &events, &errors)) {
        if (XFixesCursorImage* image = get(x)) {
            CursorOutline o{image->width, image->height, image->xhot, image->yhot, {}};
            // Pixels come as 32-bit ARGB in longs.
            for (int i = 0; i < image->width * image->height; ++i) o.opaque.push_back((image->pixels[i] >> 24) > 127);
            shown = std::move(o);
            XFree(image);
        }
    }
    XCloseDisplay(x);
    return shown;
}

// The outline of a 32-bit RGBA picture with its hot spot.
inline CursorOutline OutlineOf(const std::vector<uint8_t>& rgba, int width, int height, int hot_x, int hot_y) {
    CursorOutline o{width, height, hot_x, hot_y, {}};
    for (size_t i = 3; i < rgba.size(); i += 4) o.opaque.push_back(rgba[i] > 127);
    return o;
}

// How many pixels two outlines of one size differ in (every pixel when the
// sizes or hot spots differ).
inline int OutlineDistance(const CursorOutline& a, const CursorOutline& b) {
    if (a.width != b.width || a.height != b.height || a.hot_x != b.hot_x || a.hot_y != b.hot_y)
        return a.width * a.height + b.width * b.height;
    int differing = 0;
    for (size_t i = 0; i < a.opaque.size(); ++i) differing += a.opaque[i] != b.opaque[i];
    return differing;
}

}  // namespace e2e
