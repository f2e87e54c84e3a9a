#pragma once
// Putting bitmaps into a window: a device context is the window's picture
// with an origin (where the control's (0, 0) lies) and the area being
// repainted, outside which nothing changes.
#include "platform/device_context.h"
#include "platform/rect.h"

class TiBitmap24;

// The whole bitmap at (x, y) of the control; nothing when it is empty.
void DrawToDC(const TiBitmap24& bitmap, platform::DeviceContext& dc, int x, int y);
// r of the bitmap (clipped to its bounds, the shift added to x, y) at (x, y).
void DrawRectToDC(const TiBitmap24& bitmap, platform::DeviceContext& dc, TiRect r, int x, int y);
// Fills r (control coordinates) with a colour.
void FillRectDC(platform::DeviceContext& dc, const TiRect& r, int32_t color);

// The bitmap becomes a copy of the screen area r (screen coordinates).
void CaptureScreen(TiBitmap24& bitmap, const TiRect& r);
