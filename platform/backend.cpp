/*
 * Picks and builds back ends, and reads one screen pixel by capturing a 1 x 1 area through the
 * back end's own CaptureScreen.
 */
#include "platform/backend.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/exception.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

bool Backend::ScreenPixel(Point at, uint8_t bgr[3]) {
    const ScreenRect screen = Screen();
    // Half-open bounds: with the screen at x 0 and width 1920, x 1919 is read and x 1920 gives
    // false.
    if (at.x < screen.x || at.y < screen.y || at.x >= screen.x + screen.width || at.y >= screen.y + screen.height)
        return false;
    const std::vector<uint8_t> pixel = CaptureScreen({at.x, at.y, 1, 1});
    std::copy(pixel.begin(), pixel.end(), bgr);
    return true;
}

BackendKind BackendFromEnvironment(BackendKind fallback) {
    const char* name = std::getenv("KALMIRA_BACKEND");
    // Unset or empty keeps the fallback; names match exactly and case-sensitively, and anything
    // else raises.
    if (!name || !*name) return fallback;
    const std::string_view value(name);
    if (value == "headless") return BackendKind::Headless;
    if (value == "sdl") return BackendKind::Sdl;
    throw Exception("Unknown back end \"" + std::string(value) + "\" (use sdl or headless)");
}

std::unique_ptr<Backend> CreateBackend(BackendKind kind, std::optional<int> scale) {
    // Every kind but Headless gets SDL; the scale reaches only that back end.
    if (kind == BackendKind::Headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlBackend>(scale);
}

}  // namespace platform
