/*
 * Cross-fades by blending the new picture with weight 255 - Progress over a base picture. The
 * window form builds a temporary canvas as large as the larger picture in each direction. It fills
 * the canvas from the base picture and, where that falls short, from the window's own pixels, then
 * blends and draws it. The bitmap form blends straight into the caller's target. Both forms paint
 * only after NormalizeStep succeeds.
 */
#include "animation/transition_alpha.h"

#include <algorithm>

#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"

// Integer division truncates: with Steps 15 and Step 7 this is 1785 / 15 = 119, so the new
// picture's weight is 136.
int TiTransitionAlpha::Progress() const { return Step() * 255 / Steps(); }

TiRect TiTransitionAlpha::CanvasBounds() const {
    const int width = std::max(OldPicture ? OldPicture->Width() : 0, NewPicture ? NewPicture->Width() : 0);
    const int height = std::max(OldPicture ? OldPicture->Height() : 0, NewPicture ? NewPicture->Height() : 0);
    return TiRect{0, 0, width, height};
}

bool TiTransitionAlpha::CoversCanvas(const TiBitmap24* base) const {
    const TiRect bounds = CanvasBounds();
    return base && base->Width() == bounds.Width && base->Height() == bounds.Height;
}

bool TiTransitionAlpha::PrepareCanvas(TiBitmap24& canvas, const platform::DeviceContext& dc,
                                      const TiBitmap24* base) const {
    const TiRect bounds = CanvasBounds();
    if (bounds.IsEmpty()) return false;
    canvas.SetDeviceBacked(true);
    canvas.SetSize(bounds.Width, bounds.Height);
    // The window's pixels are taken first and only when base falls short, so the base copy below
    // overwrites them wherever base reaches.
    if (!CoversCanvas(base) && dc.surface)
        dc.surface->CopyRect(RectOffset(bounds, dc.origin_x, dc.origin_y), 0, 0, canvas);
    if (base) base->CopyTo(canvas, 0, 0);
    return true;
}

bool TiTransitionAlpha::WindowFormOpaque() const { return CoversCanvas(CanvasBase()); }

void TiTransitionAlpha::PaintToWindow(platform::DeviceContext& dc) {
    if (!NormalizeStep()) return;
    TiBitmap24 canvas;
    if (!PrepareCanvas(canvas, dc, CanvasBase())) return;
    // At Step 0 the weight is 255 and the canvas still shows the base; at the last step it is 0
    // and the new picture shows fully.
    if (NewPicture) canvas.DrawAlpha(*NewPicture, static_cast<uint8_t>(255 - Progress()), 0, 0);
    DrawToDC(canvas, dc, 0, 0);
}

void TiTransitionAlpha::PaintInto(TiBitmap24& target, const TiRect& rect) {
    if (!NormalizeStep()) return;
    const auto newWeight = static_cast<uint8_t>(255 - Progress());
    if (OldPicture && NewPicture) {
        OldPicture->CopyTo(target, rect.X, rect.Y);
        target.DrawAlpha(*NewPicture, newWeight, rect.X, rect.Y);
    } else if (OldPicture) {  // fades out over what the target holds
        // The old picture's weight rises with Progress, from fully shown at step 0 to leaving the
        // target's content at the end.
        target.DrawAlpha(*OldPicture, static_cast<uint8_t>(Progress()), rect.X, rect.Y);
    } else if (NewPicture) {
        target.DrawAlpha(*NewPicture, newWeight, rect.X, rect.Y);
    }
}
