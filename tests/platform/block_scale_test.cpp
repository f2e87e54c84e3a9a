#include "platform/block_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A source picture of random 24-bit pixels, top row first.
struct Picture {
    int width, height;
    std::vector<uint8_t> bytes;
    Picture(int w, int h, unsigned seed) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 3) {
        std::mt19937 random(seed);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    }
    const uint8_t* At(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * 3]; }
};

struct Area {
    int x, y, width, height;
};

// Enlarges area of picture into a destination with a margin of untouched
// words around it and a row pitch wider than needed, then compares every
// destination word with the scalar definition: the word at (X, Y) of the
// block rectangle is the source pixel (X / scale, Y / scale), and nothing
// outside the block rectangle changed. bottom_up walks the source rows from
// the last in memory, as the window's bottom-up pictures are presented.
using Expand = void (*)(const uint8_t*, ptrdiff_t, int, int, uint8_t*, ptrdiff_t, int);

void CheckEnlarged(Expand expand, const Picture& picture, const Area& area, int scale, bool bottom_up) {
    SCOPED_TRACE(testing::Message() << "area " << area.x << "," << area.y << " " << area.width << "x" << area.height
                                    << " scale " << scale << (bottom_up ? " bottom-up" : ""));
    constexpr int kMargin = 3;
    const int out_width = area.width * scale + 2 * kMargin + 1, out_height = area.height * scale + 2 * kMargin;
    std::vector<uint32_t> out(static_cast<size_t>(out_width) * out_height, kUntouched);
    // The same pixels stored bottom-up: row y of the picture is row
    // height - 1 - y in memory.
    std::vector<uint8_t> flipped(picture.bytes.size());
    const size_t row = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&flipped[(picture.height - 1 - y) * row], picture.At(0, y), row);
    const uint8_t* src = bottom_up ? &flipped[(picture.height - 1 - area.y) * row + area.x * 3]
                                   : picture.At(area.x, area.y);
    const ptrdiff_t stride = bottom_up ? -static_cast<ptrdiff_t>(row) : static_cast<ptrdiff_t>(row);
    auto* dst = reinterpret_cast<uint8_t*>(&out[static_cast<size_t>(kMargin) * out_width + kMargin]);
    expand(src, stride, area.width, area.height, dst, out_width * 4, scale);

    int wrong = 0;
    for (int y = 0; y < out_height; ++y) {
        for (int x = 0; x < out_width; ++x) {
            const int bx = x - kMargin, by = y - kMargin;
            uint32_t expected = kUntouched;
            if (bx >= 0 && by >= 0 && bx < area.width * scale && by < area.height * scale) {
                const uint8_t* p = picture.At(area.x + bx / scale, area.y + by / scale);
                expected = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
            }
            if (out[static_cast<size_t>(y) * out_width + x] != expected && ++wrong <= 5)
                ADD_FAILURE() << "word at " << x << "," << y;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Both the dispatched kernel (the vector path where the processor has one)
// and the portable loop.
TEST(BlockScale, EveryPixelBecomesAnExactBlockAtEveryScale) {
    const Picture picture(37, 23, 7);
    const Area areas[] = {
        {0, 0, 37, 23},   // the whole picture
        {0, 0, 1, 1},     // one pixel
        {36, 22, 1, 1},   // the last pixel
        {30, 5, 7, 18},   // odd sizes at the right and bottom edges
        {3, 11, 13, 1},   // one row
        {19, 0, 1, 23},   // one column
        {0, 4, 5, 2},     // under six pixels: no vector step
        {1, 2, 6, 3},     // exactly one vector step
        {2, 9, 35, 4},    // vector steps and a tail of three
    };
    for (const Expand expand : {ExpandBgr24ToXrgb32, ExpandBgr24ToXrgb32Scalar})
        for (int scale = 1; scale <= 5; ++scale)
            for (const Area& area : areas)
                for (const bool bottom_up : {false, true}) CheckEnlarged(expand, picture, area, scale, bottom_up);
}

TEST(BlockScale, AnEmptyAreaWritesNothing) {
    const Picture picture(4, 4, 1);
    std::vector<uint32_t> out(64, kUntouched);
    ExpandBgr24ToXrgb32(picture.At(0, 0), 12, 0, 4, reinterpret_cast<uint8_t*>(out.data()), 32, 2);
    ExpandBgr24ToXrgb32(picture.At(0, 0), 12, 4, 0, reinterpret_cast<uint8_t*>(out.data()), 32, 2);
    EXPECT_EQ(out, std::vector<uint32_t>(64, kUntouched));
}

TEST(BlockScale, ThirtyTwoBitPixelsKeepEveryByte) {
    // A cursor-like 3x2 picture of RGBA bytes.
    const std::vector<uint32_t> src = {0x11223344, 0x00000000, 0xFFFFFFFF, 0x80FF0001, 0x01020304, 0xA0B0C0D0};
    for (int scale = 1; scale <= 4; ++scale) {
        std::vector<uint32_t> out(static_cast<size_t>(3 * scale) * 2 * scale, kUntouched);
        ExpandPixels32(reinterpret_cast<const uint8_t*>(src.data()), 12, 3, 2, reinterpret_cast<uint8_t*>(out.data()),
                       3 * scale * 4, scale);
        for (int y = 0; y < 2 * scale; ++y)
            for (int x = 0; x < 3 * scale; ++x)
                EXPECT_EQ(out[static_cast<size_t>(y) * 3 * scale + x], src[(y / scale) * 3 + x / scale])
                    << "scale " << scale << " at " << x << "," << y;
    }
}

}  // namespace
