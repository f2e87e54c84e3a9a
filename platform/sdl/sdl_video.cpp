/*
 * Chooses SDL's video drivers from DISPLAY and WAYLAND_DISPLAY and starts SDL with only those. It
 * throws a one-line message, with the hint in kWhatToDo, when neither variable is set or SDL
 * cannot start.
 */
#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace platform {

namespace {

constexpr const char* kWhatToDo =
    "; start it from a graphical session, or set KALMIRA_BACKEND=headless for the in-memory back end";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one are treated alike.
    return value ? value : "";
}

}  // namespace

void StartSdlOnDesktop() {
    const std::string x11 = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
    std::vector<std::string> drivers;
    if (!x11.empty()) drivers.push_back("x11");
    if (!wayland.empty()) drivers.push_back("wayland");
    if (drivers.empty())
        throw Exception(std::string("no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kWhatToDo);
    // A driver the user asked for is kept when it is one of the desktop's.
    std::string list;
    const std::string asked = Variable("SDL_VIDEODRIVER");
    for (const std::string& driver : drivers) {
        // For example, with both displays set, SDL_VIDEODRIVER=wayland gives "wayland", while
        // kmsdrm or no value gives "x11,wayland".
        if (driver == asked) list = driver;
    }
    if (list.empty()) {
        for (const std::string& driver : drivers) list += (list.empty() ? "" : ",") + driver;
    }
    // Override priority wins over the SDL_VIDEODRIVER variable itself.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, list.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::string where;
        if (!x11.empty()) where = "DISPLAY=" + x11;
        if (!wayland.empty()) where += (where.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
        throw Exception("cannot open the desktop display (" + where + ": " + SDL_GetError() + ")" + kWhatToDo);
    }
}

}  // namespace platform
