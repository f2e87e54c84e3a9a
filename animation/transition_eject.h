#pragma once
// tsEject: the new picture slides in over the old one, which stays still.
// The window form brings it in from the Direction side; the bitmap form
// (slide shows) from the opposite side.
#include "animation/transition_push.h"

class TiTransitionEject : public TiTransitionPush {
public:
    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;
};
