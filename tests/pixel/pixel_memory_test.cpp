// Pixel memory, small and large: aligned for vector loads, every byte
// usable, and giving one block back leaves its neighbours whole (a large
// block is a mapping whose ends were trimmed to huge page boundaries).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "pixel/bitmap.h"
#include "pixel/pixel_memory.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

TEST(PixelMemory, BlocksAreAlignedWholeAndIndependent) {
    const size_t sizes[] = {1, 4096, kMiB - 1, kMiB, 2 * kMiB - 1, 2 * kMiB, 2 * kMiB + 1, 5 * kMiB + 3};
    std::vector<uint8_t*> blocks;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        uint8_t* p = AllocatePixels(sizes[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << sizes[i];
        std::memset(p, static_cast<int>(i + 1), sizes[i]);
        blocks.push_back(p);
    }
    // Every other block goes; the rest keep every byte.
    for (size_t i = 0; i < blocks.size(); i += 2) FreePixels(blocks[i], sizes[i]);
    for (size_t i = 1; i < blocks.size(); i += 2) {
        uint8_t* p = blocks[i];
        const auto expected = static_cast<uint8_t>(i + 1);
        EXPECT_EQ(p[0], expected) << sizes[i];
        EXPECT_EQ(p[sizes[i] / 2], expected) << sizes[i];
        EXPECT_EQ(p[sizes[i] - 1], expected) << sizes[i];
        FreePixels(p, sizes[i]);
    }
    FreePixels(nullptr, 2 * kMiB);
}

TEST(PixelMemory, LargeBitmapsResizeTakeAndRelease) {
    TiBitmap24 page;
    page.SetSize(850, 650);
    page.FillRect(page.Bounds(), 0x123456);
    TiBitmap24 other;
    other.SetSize(800, 600);
    page.CopyTo(other, -25, -25);
    EXPECT_EQ(std::memcmp(other.PixelAddress(799, 599), page.PixelAddress(824, 624), 3), 0);
    page.SetSize(10, 10);  // large to small: the mapping goes back
    page.FillRect(page.Bounds(), 0);
    other.Clear();
    EXPECT_TRUE(other.IsEmpty());
}

}  // namespace
