#pragma once
// The colour of the screen pixel under the pointer: inside the window from
// its own last painted picture, elsewhere from the desktop; none where the
// desktop cannot be read (off the screen, or no access to its pixels).
#include <optional>

#include "platform/color.h"

namespace platform {
class Form;
}

std::optional<TColor> ColourUnderPointer(const platform::Form& form);
