#pragma once
// tsHide: the old picture slides out towards the Direction side and
// uncovers the new picture, which does not move.
#include "animation/transition_push.h"

class TiTransitionHide : public TiTransitionPush {
public:
    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;
};
