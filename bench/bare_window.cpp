// The least a program can do to show the presentation's window: SDL with
// the hints and subsystems the SDL back end starts with, the same
// borderless 850x650 window made hidden and then shown, and one filled
// picture presented through the window surface. scripts/measure-presentation.sh
// times its first frame beside the presentation's, as the floor that the
// presentation's start-up is compared with. With KALMIRA_TRACE_START set it
// logs the moment after the present and the processor time used by then,
// as the program does; then it waits until it is told to quit.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 850, kHeight = 650;

void TraceClock(const char* what, clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    std::fprintf(stderr, "kalmira-trace %s %lld%09ld\n", what, static_cast<long long>(now.tv_sec), now.tv_nsec);
}

void TraceFirstFrame() {
    if (!std::getenv("KALMIRA_TRACE_START")) return;
    TraceClock("first-frame", CLOCK_REALTIME);
    TraceClock("first-frame-cpu", CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kalmira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_ShowWindow(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x30, 0x60, 0x90));
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    SDL_UpdateWindowSurfaceRects(window, &whole, 1);
    TraceFirstFrame();
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
