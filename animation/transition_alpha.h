#pragma once
// tsAlpha: a cross-fade. The new picture's weight (0 shows it fully, 255
// keeps what is under it) is 255 - Step * 255 div Steps.
#include "controls/transition.h"

class TiBitmap24;

class TiTransitionAlpha : public TiTransition {
public:
    TiTransitionAlpha() { SetSteps(15); }

    void PaintToWindow(platform::DeviceContext& dc) override;
    // Opaque while the picture the fade starts from covers the canvas.
    bool WindowFormOpaque() const override;
    void PaintInto(TiBitmap24& target, const TiRect& rect) override;

    // Step * 255 div Steps: 0 at the start, 255 at the end.
    int Progress() const;

protected:
    // The window forms blend in a temporary picture as large as the larger
    // picture in each direction, starting as a copy of base at (0, 0).
    // Where base does not reach, it holds what the window shows there, so
    // nothing uncleared is ever drawn. False when there is no picture
    // (nothing to draw).
    bool PrepareCanvas(TiBitmap24& canvas, const platform::DeviceContext& dc, const TiBitmap24* base) const;
    // Whether base fills the whole canvas, so that the window's pixels are
    // not taken.
    bool CoversCanvas(const TiBitmap24* base) const;
    // The picture the window form starts from.
    virtual const TiBitmap24* CanvasBase() const { return OldPicture; }

private:
    // The canvas size (0 x 0 without pictures).
    TiRect CanvasBounds() const;
};
