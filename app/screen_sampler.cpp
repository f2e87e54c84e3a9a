#include "app/screen_sampler.h"

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/form.h"

std::optional<TColor> ColourUnderPointer(const platform::Form& form) {
    platform::Backend& backend = platform::Application::Current()->GetBackend();
    const platform::Point screen = backend.PointerOnScreen();
    const platform::Point p = form.ScreenToClient(screen);
    const platform::WindowPicture* picture = form.Picture();
    if (picture && p.x >= 0 && p.y >= 0 && p.x < picture->Width() && p.y < picture->Height()) {
        const uint8_t* bgr = picture->TopRow() + static_cast<ptrdiff_t>(p.y) * picture->RowStep() + p.x * 3;
        return RGBColor(bgr[2], bgr[1], bgr[0]);
    }
    uint8_t bgr[3];
    // The desktop's own pixel: at a display scale the pointer is finer than
    // the screen positions the framework sees.
    if (!backend.PixelUnderPointer(bgr)) return std::nullopt;
    return RGBColor(bgr[2], bgr[1], bgr[0]);
}
