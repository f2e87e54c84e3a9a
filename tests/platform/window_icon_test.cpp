// The window icon's picture: a PNG from the program's resources decoded to
// straight-alpha RGBA, or refused with a message.
#include "platform/png_rgba.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "platform/exception.h"

namespace {

// Encodes tightly packed RGBA rows (a stride of 0) with libpng's simplified API. The first call,
// with a null buffer, only reports the size needed.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    // Trimmed to the size the second call actually wrote.
    png.resize(size);
    return png;
}

TEST(WindowIcon, DecodesEveryPixelWithItsStraightAlpha) {
    // 3x2: opaque, half and fully transparent pixels of different colours.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                       10, 20, 30, 40, 200, 100, 50, 255, 1, 2, 3, 4};
    int width = 0, height = 0;
    // The decoded bytes must equal the input exactly. This includes pixels with alpha 0 or 128,
    // which shows the colours are not premultiplied by alpha.
    EXPECT_EQ(platform::DecodePngRgba(EncodePng(rgba, 3, 2), width, height), rgba);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST(WindowIcon, ADamagedOrOversizedPictureIsRefused) {
    std::vector<uint8_t> png = EncodePng(std::vector<uint8_t>(16 * 16 * 4, 200), 16, 16);
    int width = 0, height = 0;
    // Half of a valid 16x16 file, 3 bytes that are no PNG at all, and a valid picture 2048 pixels
    // wide are each refused with a platform::Exception.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_THROW(platform::DecodePngRgba(truncated, width, height), platform::Exception);
    EXPECT_THROW(platform::DecodePngRgba(std::vector<uint8_t>{'n', 'o', 't'}, width, height), platform::Exception);
    const std::vector<uint8_t> big = EncodePng(std::vector<uint8_t>(2048 * 1 * 4, 0), 2048, 1);
    EXPECT_THROW(platform::DecodePngRgba(big, width, height), platform::Exception);
}

}  // namespace
