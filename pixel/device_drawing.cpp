/*
 * Draws bitmaps, fills and screen captures into a device context. Each drawing call shifts control
 * coordinates by the context origin. Through WithClip, it narrows the surface's ClipRect to the
 * repainted area while it draws and then puts the previous clip back. A context without a surface
 * draws nothing.
 */
#include "pixel/device_drawing.h"

#include <cstring>
#include <vector>

#include "pixel/bitmap.h"
#include "platform/application.h"

namespace {

// Runs draw with the surface clipped to the repainted area.
template <class Draw>
void WithClip(platform::DeviceContext& dc, Draw draw) {
    if (!dc.surface) return;
    const TiRect saved = dc.surface->ClipRect();
    dc.surface->SetClipRect(dc.clip);
    draw(*dc.surface);
    // Restoring the saved clip lets later drawing on the surface see the clip it set itself.
    dc.surface->SetClipRect(saved);
}

}  // namespace

void DrawToDC(const TiBitmap24& bitmap, platform::DeviceContext& dc, int x, int y) {
    if (bitmap.IsEmpty()) return;
    WithClip(dc, [&](TiBitmap24& surface) { bitmap.CopyTo(surface, dc.origin_x + x, dc.origin_y + y); });
}

void DrawRectToDC(const TiBitmap24& bitmap, platform::DeviceContext& dc, TiRect r, int x, int y) {
    if (bitmap.IsEmpty()) return;
    int32_t dx = 0, dy = 0;
    // r is trimmed to the bitmap, and the amount its corner moved is added to the target position
    // so the kept pixels land where they would have.
    bitmap.ClipToBounds(r, dx, dy);
    if (r.IsEmpty()) return;
    WithClip(dc, [&](TiBitmap24& surface) {
        bitmap.CopyRect(r, dc.origin_x + x + dx, dc.origin_y + y + dy, surface);
    });
}

void FillRectDC(platform::DeviceContext& dc, const TiRect& r, int32_t color) {
    WithClip(dc, [&](TiBitmap24& surface) { surface.FillRect(RectOffset(r, dc.origin_x, dc.origin_y), color); });
}

void CaptureScreen(TiBitmap24& bitmap, const TiRect& r) {
    // Marked device-backed before sizing, so later loads copy into its memory instead of replacing
    // it.
    bitmap.SetDeviceBacked(true);
    bitmap.SetSize(r.Width, r.Height);
    platform::Application* app = platform::Application::Current();
    // Without an application, or for an empty area, the bitmap keeps its new size but receives no
    // screen pixels.
    if (!app || bitmap.IsEmpty()) return;
    const std::vector<uint8_t> pixels = app->GetBackend().CaptureScreen({r.X, r.Y, r.Width, r.Height});
    // The captured rows lie tightly at width * 3 bytes each, and each is copied to the row start
    // PixelAddress gives.
    for (int y = 0; y < r.Height; ++y) {
        std::memcpy(bitmap.PixelAddress(0, y), &pixels[static_cast<size_t>(y) * r.Width * 3],
                    static_cast<size_t>(r.Width) * 3);
    }
}
