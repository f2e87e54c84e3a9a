#pragma once
// The memory a top-level window is composed in. The platform sizes it and
// presents it; the controls paint into its surface, a bitmap of the pixel
// layer that the platform hands on without looking into it.
#include <cstdint>

class TiBitmap24;

namespace platform {

class WindowPicture {
public:
    virtual ~WindowPicture() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new size gets new pixels, all white; the same size keeps them.
    void Resize(int width, int height) {
        if (width == width_ && height == height_) return;
        width_ = width;
        height_ = height;
        Reallocate();
    }

    // 24-bit blue-green-red pixels: the top row, and the step from one row
    // to the one below (negative when the rows lie bottom-up in memory).
    virtual const uint8_t* TopRow() const = 0;
    virtual int RowStep() const = 0;
    // What the windowed controls paint into; none on a picture that only
    // shows white.
    virtual TiBitmap24* Surface() = 0;
    virtual const TiBitmap24* Surface() const = 0;

protected:
    virtual void Reallocate() = 0;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
