#pragma once
// Picture decoding: PNG through libpng, JPEG through libjpeg. A picture is
// decoded into an empty bitmap of the wanted depth: TiBitmap24 receives
// colour (bytes blue, green, red), TiBitmap8 grey levels. The image's top
// row becomes the bitmap's top row (its last memory row).
#include <cstdint>
#include <span>
#include <string>

#include "platform/exception.h"

class TiBitmapAbstract;

// Pictures larger than this on a side, or than kMaxPicturePixels in all
// (64 megapixels, 192 MB as a 24-bit bitmap), are refused right after the
// header, before any pixel memory is allocated. Decoding then needs little
// more than the bitmap itself: pictures are converted row by row, without a
// full-size intermediate copy, and a file far too short for the pixels its
// header declares is refused before the bitmap is allocated.
constexpr int32_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{64} * 1024 * 1024;

// A picture could not be decoded: unknown format, damaged or truncated
// data, a refused size.
class TiDecodeError : public platform::Exception {
public:
    using Exception::Exception;
};

// Chooses the decoder by the extension of name (".png"; ".jpg", ".jpeg",
// ".jpe"; letter case ignored) and decodes bytes into target, replacing what
// it held.
void DecodePicture(std::span<const uint8_t> bytes, const std::string& name, TiBitmapAbstract& target,
                   int32_t maxSide = kMaxPictureSide);

void DecodePng(std::span<const uint8_t> bytes, TiBitmapAbstract& target, int32_t maxSide);
void DecodeJpeg(std::span<const uint8_t> bytes, TiBitmapAbstract& target, int32_t maxSide);

// Shared by the decoders.
namespace image_decode {

// Raises TiDecodeError unless 1 <= width, height <= maxSide and
// width x height <= kMaxPicturePixels.
void CheckDeclaredSize(const char* format, uint32_t width, uint32_t height, int32_t maxSide);

// Grey level of a colour, for colour PNG pictures loaded into 8-bit
// bitmaps: the luma with the weights 0.299, 0.587 and 0.114 held as 77, 150
// and 29 out of 256, rounded. The weights add up to 256, so white stays 255
// and a grey colour keeps its level. (A colour JPEG already stores this
// luma as its first channel; libjpeg hands it out directly.)
inline uint8_t GreyFromRGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

}  // namespace image_decode
