/*
 * Routes clipboard calls to SDL only when an application runs the SDL back end with video
 * initialised; otherwise a process-wide string stands in.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/application.h"
#include "platform/backend.h"

namespace platform {

namespace {

bool OnDesktop() {
    Application* app = Application::Current();
    return app && app->GetBackend().Name() == "sdl" && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string& KeptText() {
    static std::string text;
    return text;
}

}  // namespace

bool SetClipboardText(const std::string& text) {
    if (!OnDesktop()) {
        KeptText() = text;
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string ClipboardText() {
    if (!OnDesktop()) return KeptText();
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result(text);
    // SDL allocates the copy it returns; it is freed here after being copied into the result.
    SDL_free(text);
    return result;
}

}  // namespace platform
