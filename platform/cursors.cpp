/*
 * Keeps the registered cursor pictures by number and turns them into SDL cursors only when asked,
 * for a given display scale. Each picture caches one SDL cursor until the scale changes or the
 * picture is replaced. Stock numbers bypass the table and get the system's own shape, made once
 * and kept. The screen-wide cursor is a plain global whose changes are pushed to every window
 * through the mouse dispatcher.
 */
#include "platform/cursors.h"

#include <SDL.h>
#include <map>

#include "platform/block_scale.h"
#include "platform/mouse_dispatch.h"

namespace platform {

namespace {

struct CursorPicture {
    std::vector<uint8_t> rgba;
    int hot_x = 0, hot_y = 0;
    SDL_Cursor* sdl = nullptr;
    int sdl_scale = 0;  // the display scale sdl was made for
};

std::map<int, CursorPicture>& Table() {
    static std::map<int, CursorPicture> table;
    return table;
}

int g_screen_cursor = 0;

}  // namespace

void RegisterCursor(int number, std::vector<uint8_t> rgba, int hot_x, int hot_y) {
    CursorPicture& c = Table()[number];
    // Replacing a picture frees its old SDL cursor, so the next SdlCursorFor builds a new one from
    // the new bytes.
    if (c.sdl) SDL_FreeCursor(c.sdl);
    c = {std::move(rgba), hot_x, hot_y, nullptr, 0};
}

bool HasCursor(int number) { return Table().count(number) != 0; }

int ScreenCursor() { return g_screen_cursor; }

void SetScreenCursor(int cursor) {
    // Setting the same cursor again does not make every window refresh.
    if (cursor == g_screen_cursor) return;
    g_screen_cursor = cursor;
    MouseDispatcher::RefreshCursorsEverywhere();
}

std::vector<uint8_t> ScaledCursorPicture(const std::vector<uint8_t>& rgba, int scale) {
    const int side = kCursorSide * scale;
    std::vector<uint8_t> scaled(static_cast<size_t>(side) * side * 4);
    ExpandPixels32(rgba.data(), kCursorSide * 4, kCursorSide, kCursorSide, scaled.data(), side * 4, scale);
    return scaled;
}

int SystemCursorFor(int number) { return number == kHourglassCursor ? SDL_SYSTEM_CURSOR_WAIT : -1; }

SDL_Cursor* SdlCursorFor(int number, int scale) {
    if (const int stock = SystemCursorFor(number); stock >= 0) {
        // Made once: the system scales its own shapes for the display.
        static std::map<int, SDL_Cursor*> system_cursors;
        SDL_Cursor*& made = system_cursors[stock];
        if (!made) made = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(stock));
        return made;
    }
    const auto it = Table().find(number);
    // A picture of any size other than 32x32 RGBA (4096 bytes) gets no cursor, since the
    // enlargement reads exactly that many bytes.
    if (it == Table().end() || it->second.rgba.size() != kCursorSide * kCursorSide * 4) return nullptr;
    CursorPicture& c = it->second;
    // For example, scale 2 after scale 1 frees the old cursor and rebuilds it from the 64x64
    // enlargement.
    if (c.sdl && c.sdl_scale != scale) {
        SDL_FreeCursor(c.sdl);
        c.sdl = nullptr;
    }
    if (!c.sdl) {
        std::vector<uint8_t> picture = ScaledCursorPicture(c.rgba, scale);
        const int side = kCursorSide * scale;
        // The surface only wraps picture's bytes, so it is freed inside this block while picture
        // still lives; a failed surface leaves c.sdl null, and the next call tries again.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return nullptr;
        // The hot spot keeps its place in the enlarged picture: the top-left
        // pixel of its block.
        c.sdl = SDL_CreateColorCursor(surface, c.hot_x * scale, c.hot_y * scale);
        c.sdl_scale = scale;
        SDL_FreeSurface(surface);
    }
    return c.sdl;
}

}  // namespace platform
