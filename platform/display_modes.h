#pragma once
// Screen modes: what the display can show, the mode stored for the desktop,
// and a temporary switch that is not stored. A back end that can list or
// switch modes implements DisplayModes; DisplayModesOf finds it.
#include <optional>

namespace platform {

class Backend;

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
    int frequency = 0;  // refresh rate in Hz, 0 when unknown
    bool operator==(const DisplayMode&) const = default;
};

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    // The mode at index (0, 1, 2 ...); false past the last one.
    virtual bool EnumDisplayMode(int index, DisplayMode& mode) = 0;
    // The mode stored for the desktop (not necessarily the current one).
    virtual DisplayMode SavedDisplayMode() = 0;
    // Switches the display for this session; false when it cannot.
    virtual bool ChangeDisplayMode(const DisplayMode& mode) = 0;
};

// The back end's display modes, or nullptr when it has none.
DisplayModes* DisplayModesOf(Backend& backend);

// The mode of that size with the most bits per pixel and then the highest
// frequency not above the saved mode's; a later mode wins a tie. Nothing
// when no mode qualifies.
std::optional<DisplayMode> BestDisplayMode(DisplayModes& modes, const DisplayMode& saved, int width, int height);

}  // namespace platform
