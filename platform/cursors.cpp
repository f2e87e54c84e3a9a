#include "platform/cursors.h"

#include <SDL.h>
#include <map>

#include "platform/mouse_dispatch.h"

namespace platform {

namespace {

struct CursorPicture {
    std::vector<uint8_t> rgba;
    int hot_x = 0, hot_y = 0;
    SDL_Cursor* sdl = nullptr;
};

std::map<int, CursorPicture>& Table() {
    static std::map<int, CursorPicture> table;
    return table;
}

int g_screen_cursor = 0;

}  // namespace

void RegisterCursor(int number, std::vector<uint8_t> rgba, int hot_x, int hot_y) {
    CursorPicture& c = Table()[number];
    if (c.sdl) SDL_FreeCursor(c.sdl);
    c = {std::move(rgba), hot_x, hot_y, nullptr};
}

bool HasCursor(int number) { return Table().count(number) != 0; }

int ScreenCursor() { return g_screen_cursor; }

void SetScreenCursor(int cursor) {
    if (cursor == g_screen_cursor) return;
    g_screen_cursor = cursor;
    MouseDispatcher::RefreshCursorsEverywhere();
}

SDL_Cursor* SdlCursorFor(int number) {
    const auto it = Table().find(number);
    if (it == Table().end() || it->second.rgba.size() != 32 * 32 * 4) return nullptr;
    CursorPicture& c = it->second;
    if (!c.sdl) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(c.rgba.data(), 32, 32, 32, 32 * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        if (!surface) return nullptr;
        c.sdl = SDL_CreateColorCursor(surface, c.hot_x, c.hot_y);
        SDL_FreeSurface(surface);
    }
    return c.sdl;
}

}  // namespace platform
