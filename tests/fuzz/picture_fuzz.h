#pragma once
// The body of the picture decoder fuzz targets.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/image_decode.h"

namespace picture_fuzz {

// Bitmaps are loaded as LoadFromStream does once it holds the stream's bytes,
// but with a side limit of 1024 instead of 16384: within the real limit a
// few hundred bytes can legitimately describe a picture of hundreds of
// megabytes (arithmetic-coded or progressive JPEG), beyond the fuzzer's
// memory and time budget. The limit itself is the same code either way.
constexpr int32_t kFuzzMaxSide = 1024;

inline void DecodeInto(TiBitmapAbstract& bitmap, std::span<const uint8_t> bytes, const std::string& name) {
    try {
        bitmap.LoadFromBytes(bytes, name, kFuzzMaxSide);
    } catch (const TiDecodeError&) {
        if (!bitmap.IsEmpty()) __builtin_trap();   // a failure leaves the bitmap as it was
        return;
    }
    if (bitmap.IsEmpty() || bitmap.Width() > kFuzzMaxSide || bitmap.Height() > kFuzzMaxSide) __builtin_trap();
    // Touch every row, so that a short write shows up as uninitialised or
    // out-of-bounds memory under the sanitizers.
    unsigned sum = 0;
    for (int32_t i = 0; i < bitmap.ImageSize(); i += 61) sum += bitmap.Bits()[i];
    if (sum == 0xFFFFFFFFu) __builtin_trap();
}

inline void DecodeIntoBothDepths(const uint8_t* data, size_t size, const std::string& name) {
    const std::span<const uint8_t> bytes(data, size);
    TiBitmap24 colour;
    TiBitmap8 grey;
    DecodeInto(colour, bytes, name);
    DecodeInto(grey, bytes, name);
}

}  // namespace picture_fuzz
