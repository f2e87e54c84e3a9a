#pragma once
// tsCoverTwice: a band of Color, Size pixels wide, travels from the
// Direction side to the opposite side and back. On the way out it wipes
// the old picture away; on the way back it draws the new picture in.
// Only the bitmap form draws; the window form draws nothing.
#include "controls/transition.h"

class TiBitmap24;

class TiTransitionCoverTwice : public TiTransition {
public:
    TiDirection Direction = idLeft;
    int Size = 1;
    TColor Color = clWhite;

    // Clamps to 0..Steps and repaints the part of the host the band swept.
    void SetStep(int step) override;
    void PaintToWindow(platform::DeviceContext&) override {}
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;

private:
    // Band positions over an extent: up goes 0 -> extent -> 0, down
    // extent -> 0 -> extent, turning at the middle step.
    int Up(int step, int extent) const;
    int Down(int step, int extent) const;
    // The old picture in the first half, the new one from the middle on.
    const TiBitmap24* PictureAt(int step) const;
};
