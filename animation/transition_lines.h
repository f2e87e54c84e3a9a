#pragma once
// tsLines: the new picture comes in as parallel strips, each filled from
// its Direction edge. Size counts the strips in the window form and is the
// strip pitch in pixels in the bitmap form.
#include "animation/transition_push.h"

class TiTransitionLines : public TiTransitionPush {
public:
    TiTransitionLines() { SetSteps(15); }

    int Size = 20;

    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;
};
