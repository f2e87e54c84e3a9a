#include "platform/backend.h"

#include <cstdlib>
#include <string_view>

#include "platform/exception.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

BackendKind BackendFromEnvironment(BackendKind fallback) {
    const char* name = std::getenv("KALMIRA_BACKEND");
    if (!name || !*name) return fallback;
    const std::string_view value(name);
    if (value == "headless") return BackendKind::Headless;
    if (value == "sdl") return BackendKind::Sdl;
    throw Exception("Unknown back end \"" + std::string(value) + "\" (use sdl or headless)");
}

std::unique_ptr<Backend> CreateBackend(BackendKind kind) {
    if (kind == BackendKind::Headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlBackend>();
}

}  // namespace platform
