#pragma once
// What a windowed control paints its part of the window into: the top-level
// window's picture, with the control's origin and the area being repainted
// (both in the picture's coordinates).
#include "platform/rect.h"

class TiBitmap24;

namespace platform {

struct DeviceContext {
    TiBitmap24* surface = nullptr;
    int origin_x = 0;  // where the control's (0, 0) lies in surface
    int origin_y = 0;
    TiRect clip;       // surface coordinates; nothing outside it may change
};

}  // namespace platform
