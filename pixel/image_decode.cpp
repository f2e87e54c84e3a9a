/*
 * Chooses a decoder from the extension of the file name. It also holds the declared-size check
 * that the decoders run right after reading a header.
 */
#include "pixel/image_decode.h"

#include "resources/text_utils.h"

namespace {

// The text after the last "." of the name's last path element, lower case.
std::string ExtensionOf(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "a.dir/file" has no extension, while
    // "photo.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return LowerText(std::string_view(name).substr(dot + 1));
}

}  // namespace

void DecodePicture(std::span<const uint8_t> bytes, const std::string& name, TiBitmapAbstract& target,
                   int32_t maxSide) {
    const std::string extension = ExtensionOf(name);
    // Exact matches after lower-casing. Any other extension, or none, throws before a decoder is
    // tried.
    if (extension == "png")
        DecodePng(bytes, target, maxSide);
    else if (extension == "jpg" || extension == "jpeg" || extension == "jpe")
        DecodeJpeg(bytes, target, maxSide);
    else
        throw TiDecodeError("No picture decoder for the file name '" + name + "'");
}

namespace image_decode {

void CheckDeclaredSize(const char* format, uint32_t width, uint32_t height, int32_t maxSide) {
    if (width == 0 || height == 0)
        throw TiDecodeError(std::string("Bad ") + format + " picture: empty image");
    // The product is formed in 64 bits so it cannot wrap. For example 16384 x 4096 equals
    // kMaxPicturePixels and is accepted, while 16384 x 4097 is refused.
    if (width > static_cast<uint32_t>(maxSide) || height > static_cast<uint32_t>(maxSide) ||
        int64_t{width} * height > kMaxPicturePixels)
        throw TiDecodeError(std::string(format) + " picture too large: " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels (at most " + std::to_string(maxSide) +
                            " on a side and " + std::to_string(kMaxPicturePixels) + " in all)");
}

}  // namespace image_decode
