#include "platform/display_modes.h"

#include "platform/backend.h"

namespace platform {

DisplayModes* DisplayModesOf(Backend& backend) { return dynamic_cast<DisplayModes*>(&backend); }

std::optional<DisplayMode> BestDisplayMode(DisplayModes& modes, const DisplayMode& saved, int width, int height) {
    // Each condition is checked against the best so far, one at a time, as
    // the modes come: the order of the list can matter.
    DisplayMode best;
    bool found = false;
    DisplayMode mode;
    for (int index = 0; modes.EnumDisplayMode(index, mode); ++index) {
        if (mode.width == width && mode.height == height && mode.bits_per_pixel >= best.bits_per_pixel &&
            mode.frequency >= best.frequency && mode.frequency <= saved.frequency) {
            best = mode;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return best;
}

}  // namespace platform
