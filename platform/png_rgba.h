#pragma once
// Small PNG pictures with their alpha (icons, cursors) as straight-alpha
// RGBA rows, for the window system rather than the pixel engine.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Sides above this are refused: such pictures are not icons or cursors.
inline constexpr uint32_t kMaxRgbaPictureSide = 1024;

// Decodes a PNG into straight (not premultiplied) alpha RGBA rows, 4 bytes a
// pixel, top row first; raises platform::Exception when it cannot.
std::vector<uint8_t> DecodePngRgba(std::span<const uint8_t> png, int& width, int& height);

}  // namespace platform
