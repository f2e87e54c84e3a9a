// The program's icon: every theme size drawn on its own, readable, with
// transparency around the mark; and the files the build made of it.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/assetgen/built_assets.h"
#include "tools/assetgen/app_icon.h"

namespace {

struct Census {
    int clear = 0, partial = 0, opaque = 0;
    int roofRed = 0, light = 0, grey = 0;
    bool borderClear = true;
    bool lowerHalfCrisp = true;  // below the eaves every edge is straight
};

Census Count(const assetgen::Raster& icon) {
    Census c;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const uint8_t* p = icon.Row(y) + x * 4;
            const int a = p[3];
            (a == 0 ? c.clear : a == 255 ? c.opaque : c.partial)++;
            const bool border = x == 0 || y == 0 || x == icon.width - 1 || y == icon.height - 1;
            if (border && a != 0) c.borderClear = false;
            if (y >= icon.height / 2 && a != 0 && a != 255) c.lowerHalfCrisp = false;
            if (a != 255) continue;
            if (p[0] > 150 && p[1] < 40 && p[2] < 40) ++c.roofRed;
            else if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++c.light;
            else if (p[0] < 140 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12) ++c.grey;
        }
    return c;
}

TEST(AppIcon, EverySizeIsAReadableMarkWithClearSurroundings) {
    for (const int size : assetgen::AppIconSizes()) {
        SCOPED_TRACE("size " + std::to_string(size));
        const assetgen::Raster icon = assetgen::DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.channels, 4);
        const Census c = Count(icon);
        const int area = size * size;
        EXPECT_TRUE(c.borderClear);
        // The mark fills about half the square: neither blank nor a full tile.
        EXPECT_GT(c.opaque, area * 2 / 5);
        EXPECT_GT(c.clear, area / 4);
        // The three parts keep their colours at every size, 16 pixels included:
        // a red roof over grey walls with light openings.
        EXPECT_GT(c.roofRed, area / 8);
        EXPECT_GT(c.grey, area / 8);
        EXPECT_GE(c.light, area / 32);
        // Corners land on whole pixels of each size (24 included, where the
        // grid scales by one and a half), so the walls' edges stay sharp.
        EXPECT_TRUE(c.lowerHalfCrisp);
    }
    EXPECT_THROW(assetgen::DrawAppIcon(8), std::exception);
}

TEST(AppIcon, SixteenPixelsShowDoorAndWindowAsSeparateOpenings) {
    const assetgen::Raster icon = assetgen::DrawAppIcon(16);
    auto light = [&](int x, int y) { return icon.Row(y)[x * 4] > 220 && icon.Row(y)[x * 4 + 1] > 220; };
    auto opaque = [&](int x, int y) { return icon.Row(y)[x * 4 + 3] == 255; };
    // Along row 11 the walls, the door, a wall pier, the window, the wall.
    const char* expected = "...##LL##LL##...";
    for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE("x " + std::to_string(x));
        const char want = expected[x];
        EXPECT_EQ(opaque(x, 11), want != '.');
        if (want != '.') {
            EXPECT_EQ(light(x, 11), want == 'L');
        }
    }
}

TEST(AppIcon, TheBuildWritesEverySizeAndTheScalableMark) {
    SKIP_WITHOUT_ASSETS();
    for (const int size : assetgen::AppIconSizes()) {
        const std::string path = built_assets::Folder() + "/icons/" + std::to_string(size) + "x" +
                                 std::to_string(size) + ".png";
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
        EXPECT_EQ(image.width, static_cast<png_uint_32>(size)) << path;
        EXPECT_EQ(image.height, static_cast<png_uint_32>(size)) << path;
        EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_ALPHA) << path;
        png_image_free(&image);
    }
    std::ifstream in(built_assets::Folder() + "/icons/scalable.svg");
    std::stringstream svg;
    svg << in.rdbuf();
    EXPECT_EQ(svg.str(), assetgen::AppIconSvg());
    EXPECT_NE(svg.str().find("viewBox=\"0 0 16 16\""), std::string::npos);
    EXPECT_NE(svg.str().find("fill=\"#BF0A10\""), std::string::npos);
}

}  // namespace
