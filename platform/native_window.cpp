/*
 * Reads the screen size from the current application's back end, or 1024 by 768 when there is
 * none.
 */
#include "platform/native_window.h"

#include "platform/application.h"

namespace platform {

ScreenRect ScreenBounds() {
    Application* app = Application::Current();
    return app ? app->GetBackend().Screen() : ScreenRect{0, 0, 1024, 768};
}

}  // namespace platform
