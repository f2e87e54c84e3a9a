#pragma once
// A window picture held in a device-backed 24-bit bitmap, which the
// windowed controls paint into.
#include "pixel/bitmap.h"
#include "platform/window_picture.h"

class TiWindowBitmap : public platform::WindowPicture {
public:
    // The bitmap's rows lie bottom-up: the top row is the last in memory.
    const uint8_t* TopRow() const override { return bitmap_.PixelAddress(0, 0); }
    int RowStep() const override { return -bitmap_.RowSize(); }
    TiBitmap24* Surface() override { return &bitmap_; }
    const TiBitmap24* Surface() const override { return &bitmap_; }

private:
    void Reallocate() override;

    TiBitmap24 bitmap_;
};
