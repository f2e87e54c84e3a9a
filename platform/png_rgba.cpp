/*
 * Decodes with libpng's simplified API: the header is read first, so the size is checked before
 * the RGBA buffer, sized by PNG_IMAGE_SIZE, is allocated.
 */
#include "platform/png_rgba.h"

#include <png.h>

#include <string>

#include "platform/exception.h"

namespace platform {

std::vector<uint8_t> DecodePngRgba(std::span<const uint8_t> png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw Exception(std::string("not a PNG picture: ") + image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxRgbaPictureSide ||
        image.height > kMaxRgbaPictureSide) {
        // The read is abandoned after its header, so the image is freed by hand.
        png_image_free(&image);
        throw Exception("a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                        " pixels is refused");
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw Exception(std::string("damaged PNG picture: ") + image.message);
    // width and height change only on success; an exception leaves them as they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgba;
}

}  // namespace platform
