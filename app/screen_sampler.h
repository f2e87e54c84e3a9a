#pragma once
// The colour of the screen pixel under the pointer: inside the window from
// its own last painted picture, elsewhere from the desktop.
#include "pixel/color.h"

namespace platform {
class Form;
}

TColor ColourUnderPointer(const platform::Form& form);
