/*
 * Wraps one SDL window for the framework and keeps a process-wide map from SDL window ids to live
 * SdlWindow objects, which event code uses to find a target. The constructor registers the window
 * and the destructor removes it. Positions and sizes are multiplied by the scale on the way to SDL
 * and divided on the way back. Present enlarges areas through PresentScaled, and Snapshot reads
 * back the top-left pixel of each block.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/cursors.h"
#include "platform/display_scale.h"
#include "platform/exception.h"
#include "platform/sdl/sdl_window_identity.h"
#include "platform/sdl/sdl_scale.h"

namespace platform {

namespace {

std::unordered_map<uint32_t, SdlWindow*>& Windows() {
    // One map for the whole process, built on first use.
    static std::unordered_map<uint32_t, SdlWindow*> windows;
    return windows;
}

}  // namespace

SdlWindow* FindSdlWindow(uint32_t window_id) {
    const auto it = Windows().find(window_id);
    return it == Windows().end() ? nullptr : it->second;
}

// Null when there are no windows or several.
SdlWindow* SoleSdlWindow() { return Windows().size() == 1 ? Windows().begin()->second : nullptr; }

SdlWindow::SdlWindow(const std::string& title, int width, int height, int scale) : scale_(scale) {
    // Created hidden, borderless and centred, at the framework size times the scale.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale_,
                               height * scale_, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) throw Exception(std::string("Cannot create the window: ") + SDL_GetError());
    // Registered before anything else can raise events, so lookups by id find it.
    Windows()[WindowId()] = this;
    GiveWindowIdentity(window_);
    // Filled white so the surface holds a defined picture before the first present.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
}

SdlWindow::~SdlWindow() {
    // Removed before destruction, so a lookup by id never returns a destroyed window.
    Windows().erase(WindowId());
    SDL_DestroyWindow(window_);
}

void SdlWindow::SetBounds(int x, int y, int width, int height) {
    SDL_SetWindowPosition(window_, x * scale_, y * scale_);
    SDL_SetWindowSize(window_, width * scale_, height * scale_);
}

ScreenRect SdlWindow::Bounds() const {
    ScreenRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    // For example, at scale 2 a window at real (200, 100) sized 640x480 reports (100, 50, 320,
    // 240).
    return {FloorDiv(r.x, scale_), FloorDiv(r.y, scale_), r.width / scale_, r.height / scale_};
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }
void SdlWindow::Hide() { SDL_HideWindow(window_); }
bool SdlWindow::Visible() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }
void SdlWindow::SetStayOnTop(bool on_top) { SDL_SetWindowAlwaysOnTop(window_, on_top ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::RestoreAndRaise() {
    SDL_ShowWindow(window_);
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlWindow::Present(const uint8_t* pixels, int stride, const ScreenRect& area) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Only the enlarged area is written and updated.
    const SDL_Rect shown = PresentScaled(*surface, pixels, stride, area, scale_);
    // When the area lies outside the surface, nothing is updated.
    if (shown.w > 0) SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

std::vector<uint8_t> SdlWindow::Snapshot() const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return {};
    // One pixel of each block: the picture at the framework's size.
    const int width = surface->w / scale_, height = surface->h / scale_;
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height * 3);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * scale_ * surface->pitch);
        for (int x = 0; x < width; ++x) {
            uint8_t r, g, b;
            // Row y * scale and column x * scale give the top-left pixel of each block.
            SDL_GetRGB(src[x * scale_], surface->format, &r, &g, &b);
            uint8_t* p = &picture[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = b; p[1] = g; p[2] = r;
        }
    }
    SDL_UnlockSurface(surface);
    return picture;
}

}  // namespace platform

namespace platform {

void SdlWindow::SetCursorShape(int cursor) {
    // Created once. Cursor 0, or a shape SdlCursorFor does not give, shows the arrow.
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* shape = cursor != 0 ? SdlCursorFor(cursor, scale_) : nullptr;
    SDL_SetCursor(shape ? shape : arrow);
}

}  // namespace platform
