#pragma once
// An 8-bit picture of the asset generator: rows top-down, no padding,
// one byte (grey), three bytes (red, green, blue) or four (and straight
// alpha) per pixel.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Raster {
    int width = 0;
    int height = 0;
    int channels = 1;  // 1 grey, 3 RGB, 4 RGBA (PNG only)
    std::vector<uint8_t> pixels;

    Raster() = default;
    Raster(int w, int h, int c) : width(w), height(h), channels(c), pixels(static_cast<size_t>(w) * h * c) {}
    uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * channels; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * channels; }
};

// A channel value on the 0..255 scale, still unrounded, as the nearest byte (clamped).
inline uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace assetgen
