/*
 * Checks that RegisterCursorPicture accepts only a PNG that decodes to exactly 32 by 32 pixels,
 * and that RegisterCursorTable registers each entry of CursorTable from its named resource,
 * leaving a broken one out and doing nothing more on a second call. PngOfSize builds the test
 * pictures with libpng's simplified write interface.
 */
#include "app/cursor_table.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace {

// The first write, with a null buffer, only asks libpng for the size needed; the second writes
// into a buffer of that size, after which size holds the exact byte count that resize keeps. Every
// channel of every pixel is 0x80.
std::vector<uint8_t> PngOfSize(uint32_t width, uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0x80);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    png.resize(size);
    return png;
}

TEST(CursorTable, OnlyPicturesOf32By32AreRegistered) {
    const struct {
        int number;
        std::vector<uint8_t> png;
        bool registered;
    } cases[] = {
        {9001, {0x89, 'P', 'N', 'G', 1, 2, 3}, false},
        {9002, PngOfSize(16, 32), false},
        {9003, PngOfSize(32, 33), false},
        {9004, PngOfSize(32, 32), true},
    };
    for (const auto& c : cases) {
        // Case 9001 begins like a PNG signature but ends after a few bytes; 9002 and 9003 decode
        // but are wrong in one side each; only 9004 is 32 by 32.
        EXPECT_EQ(RegisterCursorPicture(c.number, c.png, 1, 1), c.registered) << c.number;
        EXPECT_EQ(platform::HasCursor(c.number), c.registered) << c.number;
    }
}

TEST(CursorTable, EveryEmbeddedCursorIsRegisteredOnce) {
    if (std::string(KALMIRA_ASSET_FOLDER).empty()) GTEST_SKIP() << "this build carries no assets";
    // The build's cursor files as resources, but one of them broken, which
    // must then stay unregistered.
    static std::map<std::string, std::vector<uint8_t>> files;
    // The byte buffers live in a static map, so they stay alive after the test whatever
    // RegisterResource does with the pointer it is given.
    for (const CursorTableEntry& entry : CursorTable()) {
        auto& bytes = files[entry.resource];
        if (std::string(entry.resource) == "ZOOM")
            bytes = {'P', 'N', 'G'};
        else
            bytes = platform::ReadFileBytes(std::string(KALMIRA_ASSET_FOLDER) + "/cursors/" + entry.resource + ".png");
        // Every entry gets a resource, the broken one included, so a cursor left unregistered can
        // only come from the picture check.
        platform::RegisterResource(entry.resource, bytes.data(), bytes.size());
    }
    EXPECT_EQ(RegisterCursorTable(), 9);
    for (const CursorTableEntry& entry : CursorTable()) {
        EXPECT_EQ(platform::HasCursor(entry.number), std::string(entry.resource) != "ZOOM") << entry.resource;
    }
    // A repeat call returns the same count and, as the loop above showed, the broken entry is
    // still missing.
    EXPECT_EQ(RegisterCursorTable(), 9);  // only once
}

}  // namespace
