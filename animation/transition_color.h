#pragma once
// tsColor: a fade through Color. In the first half the colour covers the
// old picture more and more; from the middle step on it uncovers the new
// picture.
#include "animation/transition_alpha.h"

class TiTransitionColor : public TiTransitionAlpha {
public:
    TColor Color = clBlack;

    void PaintToWindow(platform::DeviceContext& dc) override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;

    // The colour's FillAlpha weight with both pictures (0 = solid colour,
    // 255 = no colour): solid at the middle step of an even Steps.
    int ColorWeight() const;

protected:
    // The old picture, or from the middle step on the new one.
    const TiBitmap24* CanvasBase() const override;

private:
    bool FirstHalf() const { return 2 * Step() < Steps(); }
};
