#include "animation/transition_color.h"

#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

int TiTransitionColor::ColorWeight() const {
    return FirstHalf() ? 255 - Step() * 510 / Steps() : 255 - (Steps() - Step()) * 510 / Steps();
}

// Both pictures: the old one, then from the middle the new one, under the
// colour's weight. One picture: it goes into the colour (old) or comes out
// of it (new) over the whole run.
const TiBitmap24* TiTransitionColor::CanvasBase() const {
    if (OldPicture && NewPicture) return FirstHalf() ? OldPicture : NewPicture;
    return OldPicture ? OldPicture : NewPicture;
}

void TiTransitionColor::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep()) return;
    int weight;
    if (OldPicture && NewPicture) {
        weight = ColorWeight();
    } else if (OldPicture) {
        weight = 255 - Progress();
    } else {
        weight = Progress();
    }
    TiBitmap24 canvas;
    if (!PrepareCanvas(canvas, dc, CanvasBase())) return;
    canvas.FillAlpha(Color, static_cast<uint8_t>(weight));
    DrawToDC(canvas, dc, 0, 0);
}

void TiTransitionColor::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep() || !OldPicture || !NewPicture) return;
    (FirstHalf() ? OldPicture : NewPicture)->CopyTo(target, rect.X, rect.Y);
    target.FillAlpha(Color, static_cast<uint8_t>(ColorWeight()), rect);
}
