/*
 * Recreates the device-backed bitmap at the picture's size, filled white.
 */
#include "pixel/window_bitmap.h"

void TiWindowBitmap::Reallocate() {
    bitmap_.SetDeviceBacked(true);
    bitmap_.SetSize(Width(), Height());
    bitmap_.FillRect(MakeRect(0, 0, Width(), Height()), clWhite);
}
