#pragma once
// tsPush: the new picture enters from the Direction side and pushes the old
// one out through the opposite side, the two edge to edge.
#include "controls/transition.h"

class TiTransitionPush : public TiTransition {
public:
    TiDirection Direction = idBottom;

    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;
};
