// The blending operations of TiBitmap24, with and without the blend
// library, against a model of the dispatch: whole 8-pixel groups of each
// clipped row through the group routine's formula and shortcuts, the rest
// of the row through the scalar loop's formula.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blend_test_support.h"

namespace {

using namespace blendtest;

constexpr TiBGR kColour{30, 140, 250};
const TColor kColourValue = RGBColor(kColour.Red, kColour.Green, kColour.Blue);

// Where the operation is expected to draw, as the bitmap clipping gives it.
struct Clip {
    TiRect src;
    TiRect mask;
    int x, y;
};

// Per pixel of a masked drawing: d, s, m, and the 8 mask bytes of the
// pixel's group when the pixel goes through the group routine (else null).
using PixelModel = std::function<void(uint8_t* d, const uint8_t* s, int m, const uint8_t* group)>;

bool AllEqual(const uint8_t* group, uint8_t v) { return std::all_of(group, group + 8, [v](uint8_t b) { return b == v; }); }

void BlendWith(uint8_t* d, const uint8_t* s, int w, bool library) {
    for (int c = 0; c < 3; ++c) d[c] = library ? LibraryBlend(d[c], s[c], w) : ScalarBlend(d[c], s[c], w);
}

// Applies the model to a copy of dst. groupsAvailable: the library has the
// group routine, so rows of at least 8 pixels split into groups and tail.
void ApplyModel(TiBitmap24& expected, const TiBitmap24* src, const TiBitmap8& mask, const Clip& c, bool groupsAvailable,
                const PixelModel& model) {
    const int width = c.mask.Width, rows = c.mask.Height;
    const int grouped = groupsAvailable && width >= 8 ? width / 8 * 8 : 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < width; ++i) {
            const uint8_t* group = i < grouped ? mask.PixelAddress(c.mask.X + i / 8 * 8, c.mask.Y + j) : nullptr;
            // The mask row runs left to right in memory, so the group's 8 bytes follow each other.
            model(expected.PixelAddress(c.x + i, c.y + j), src ? src->PixelAddress(c.src.X + i, c.src.Y + j) : nullptr,
                  *mask.PixelAddress(c.mask.X + i, c.mask.Y + j), group);
        }
    }
}

class PixelOpsBlend : public ::testing::TestWithParam<bool> {
protected:
    bool Library() const { return GetParam(); }
    BlendLibraryState state_{GetParam()};
    std::mt19937 rng_{7};
};

// The placements every masked case is drawn at: source and mask offsets,
// a destination point partly outside, and a narrowed ClipRect.
struct Placement {
    int srcX, maskX, x, y;
    bool narrowClip;
};
constexpr Placement kPlacements[] = {{0, 0, 0, 0, false}, {3, 1, -2, 2, false}, {1, 2, 5, -1, true}};

// Runs draw against model over widths 1..33, every placement and mask
// pattern. The mask pattern starts at the clipped area's left edge, so
// its groups are the routine's groups.
void CheckMasked(std::mt19937& rng, bool groupsAvailable,
                 const std::function<void(TiBitmap24& dst, const TiBitmap24& src, const TiBitmap8& mask, TiRect srcRect,
                                          TiRect maskRect, int x, int y)>& draw,
                 const PixelModel& model, bool watermark = false) {
    TiBitmap24 src, dst, expected;
    TiBitmap8 mask;
    src.SetSize(40, 5);
    mask.SetSize(44, 5);
    dst.SetSize(48, 6);
    for (const Placement& p : kPlacements) {
        for (MaskPattern pattern : kMaskPatterns) {
            for (int width = 1; width <= 33; ++width) {
                FillRandom(src, rng);
                FillRandom(dst, rng);
                dst.SetClipRect(p.narrowClip ? TiRect{3, 1, 30, 4} : dst.Bounds());
                Clip c{{p.srcX, 0, width, 5}, {p.maskX, 0, watermark ? width : width + 2, 5}, p.x, p.y};
                if (watermark) {
                    c.src = c.mask;
                    TiBitmapAbstract::ClipCopy(mask, c.mask, c.x, c.y, dst);
                } else {
                    TiBitmapAbstract::ClipCopyMasked(src, c.src, c.mask, dst, c.x, c.y, mask);
                }
                FillRandom(mask, rng);
                for (int j = 0; j < c.mask.Height; ++j)
                    FillMaskRow(mask.PixelAddress(c.mask.X, c.mask.Y + j), c.mask.Width, pattern, rng);
                dst.CloneTo(expected);
                ApplyModel(expected, watermark ? nullptr : &src, mask, c, groupsAvailable, model);
                draw(dst, src, mask, TiRect{p.srcX, 0, width, 5}, TiRect{p.maskX, 0, watermark ? width : width + 2, 5},
                     p.x, p.y);
                ASSERT_EQ(MemoryOf(dst), MemoryOf(expected))
                    << "width " << width << ", pattern " << static_cast<int>(pattern) << ", placement " << p.x;
            }
        }
    }
}

TEST_P(PixelOpsBlend, DrawMaskedSplitsRowsIntoLibraryGroupsAndScalarTail) {
    CheckMasked(
        rng_, Library(),
        [](TiBitmap24& dst, const TiBitmap24& src, const TiBitmap8& mask, TiRect sr, TiRect mr, int x, int y) {
            dst.DrawMasked(src, mask, sr, mr, x, y);
        },
        [](uint8_t* d, const uint8_t* s, int m, const uint8_t* group) {
            if (group) {
                if (AllEqual(group, 255)) return;
                if (AllEqual(group, 0)) return std::copy(s, s + 3, d), void();
                return BlendWith(d, s, m, true);
            }
            if (m != 255) BlendWith(d, s, m, false);
        });
}

TEST_P(PixelOpsBlend, DrawMaskedAlphaMovesTheMaskWeightByTheOffset) {
    for (int offset : {1, 100, 254, -1, -100, -254}) {
        SCOPED_TRACE(offset);
        CheckMasked(
            rng_, Library(),
            [offset](TiBitmap24& dst, const TiBitmap24& src, const TiBitmap8& mask, TiRect sr, TiRect mr, int x, int y) {
                dst.DrawMaskedAlpha(src, mask, sr, mr, x, y, offset);
            },
            [offset](uint8_t* d, const uint8_t* s, int m, const uint8_t* group) {
                if (offset > 0) {
                    if (group) {
                        if (!AllEqual(group, 255)) BlendWith(d, s, std::min(255, m + offset), true);
                    } else if (m + offset < 255) {
                        BlendWith(d, s, m + offset, false);
                    }
                    return;
                }
                const int b = -offset;
                if (group) {
                    if (AllEqual(group, 0))
                        std::copy(s, s + 3, d);
                    else
                        BlendWith(d, s, std::max(0, m - b), true);
                } else if (m > b) {
                    BlendWith(d, s, m - b, false);
                } else {
                    std::copy(s, s + 3, d);
                }
            });
    }
}

TEST_P(PixelOpsBlend, DrawMaskedAlphaEndsAndZeroOffset) {
    const auto draw = [](int offset) {
        return [offset](TiBitmap24& dst, const TiBitmap24& src, const TiBitmap8& mask, TiRect sr, TiRect mr, int x, int y) {
            dst.DrawMaskedAlpha(src, mask, sr, mr, x, y, offset);
        };
    };
    // 255 draws nothing, -255 copies the clipped area whatever the mask.
    CheckMasked(rng_, Library(), draw(255), [](uint8_t*, const uint8_t*, int, const uint8_t*) {});
    CheckMasked(rng_, Library(), draw(-255), [](uint8_t* d, const uint8_t* s, int, const uint8_t*) { std::copy(s, s + 3, d); });
    // 0 is DrawMasked.
    CheckMasked(rng_, Library(), draw(0), [](uint8_t* d, const uint8_t* s, int m, const uint8_t* group) {
        if (group) {
            if (AllEqual(group, 255)) return;
            if (AllEqual(group, 0)) return std::copy(s, s + 3, d), void();
            return BlendWith(d, s, m, true);
        }
        if (m != 255) BlendWith(d, s, m, false);
    });
}

TEST_P(PixelOpsBlend, DrawWatermarkPaintsTheColourThroughTheMask) {
    const uint8_t colour[3] = {kColour.Blue, kColour.Green, kColour.Red};
    CheckMasked(
        rng_, Library(),
        [](TiBitmap24& dst, const TiBitmap24&, const TiBitmap8& mask, TiRect, TiRect mr, int x, int y) {
            dst.DrawWatermark(mask, kColourValue, mr, x, y);
        },
        [&colour](uint8_t* d, const uint8_t*, int m, const uint8_t* group) {
            if (group ? AllEqual(group, 255) : m == 255) return;
            BlendWith(d, colour, m, group != nullptr);
        },
        true);
}

TEST_P(PixelOpsBlend, DrawAlphaBlendsEveryByteWithOneRoundingPerPath) {
    TiBitmap24 src, dst, expected;
    src.SetSize(37, 4);
    dst.SetSize(40, 5);
    for (int weight : {0, 1, 77, 128, 254, 255}) {
        for (int width = 1; width <= 33; ++width) {
            FillRandom(src, rng_);
            FillRandom(dst, rng_);
            dst.CloneTo(expected);
            TiRect r{2, 0, width, 4};
            int x = -1, y = 2;
            TiBitmapAbstract::ClipCopy(src, r, x, y, dst);
            for (int j = 0; j < r.Height; ++j)
                for (int i = 0; i < r.Width; ++i) {
                    const uint8_t* s = src.PixelAddress(r.X + i, r.Y + j);
                    uint8_t* d = expected.PixelAddress(x + i, y + j);
                    // With the library every byte uses its rounding (groups and
                    // the plain routine on the row's last bytes).
                    if (weight == 0)
                        std::copy(s, s + 3, d);
                    else if (weight != 255)
                        BlendWith(d, s, weight, Library());
                }
            dst.DrawAlpha(src, static_cast<uint8_t>(weight), TiRect{2, 0, width, 4}, -1, 2);
            ASSERT_EQ(MemoryOf(dst), MemoryOf(expected)) << "weight " << weight << ", width " << width;
        }
    }
}

TEST_P(PixelOpsBlend, GroupPixelsAndTailPixelsDifferByOneLevel) {
    // s = 255 over d = 0 with weight 128: the library gives 126, the floor
    // shift 127. A 9-pixel row has one group and one tail pixel.
    TiBitmap24 src, dst;
    TiBitmap8 mask;
    src.SetSize(9, 1);
    dst.SetSize(9, 1);
    mask.SetSize(9, 1);
    std::fill(src.Bits(), src.Bits() + src.ImageSize(), 255);
    std::fill(dst.Bits(), dst.Bits() + dst.ImageSize(), 0);
    mask.FillValue(128);
    dst.DrawMasked(src, mask, src.Bounds(), mask.Bounds(), 0, 0);
    EXPECT_EQ(*dst.PixelAddress(0, 0), Library() ? 126 : 127);
    EXPECT_EQ(*dst.PixelAddress(7, 0), Library() ? 126 : 127);
    EXPECT_EQ(*dst.PixelAddress(8, 0), 127);
}

TEST_P(PixelOpsBlend, UniformMasksCopyOrKeepExactlyAtAnyWidth) {
    TiBitmap24 src, dst, before;
    TiBitmap8 mask;
    src.SetSize(33, 2);
    mask.SetSize(33, 2);
    dst.SetSize(33, 2);
    for (int width = 1; width <= 33; ++width) {
        FillRandom(src, rng_);
        FillRandom(dst, rng_);
        dst.CloneTo(before);
        mask.FillValue(255);
        dst.DrawMasked(src, mask, TiRect{0, 0, width, 2}, mask.Bounds(), 0, 0);
        ASSERT_EQ(MemoryOf(dst), MemoryOf(before)) << width;
        mask.FillValue(0);
        dst.DrawMasked(src, mask, TiRect{0, 0, width, 2}, mask.Bounds(), 0, 0);
        for (int y = 0; y < 2; ++y)
            ASSERT_TRUE(std::equal(src.PixelAddress(0, y), src.PixelAddress(0, y) + width * 3, dst.PixelAddress(0, y)))
                << width;
    }
}

TEST_P(PixelOpsBlend, WatermarkWithAnEmptyMaskPaintsTheColourExactlyOnlyInTheScalarLoop) {
    TiBitmap24 dst;
    TiBitmap8 mask;
    dst.SetSize(10, 1);
    mask.SetSize(10, 1);
    mask.FillValue(0);
    dst.FillRect(dst.Bounds(), clBlack);
    dst.DrawWatermark(mask, clWhite, 0, 0);
    EXPECT_EQ(*dst.PixelAddress(0, 0), Library() ? 254 : 255);  // 255 x 255 >> 8 in a library group
    EXPECT_EQ(*dst.PixelAddress(9, 0), 255);
}

TEST_P(PixelOpsBlend, FillAlphaWeighsTheDestinationAgainstTheColour) {
    TiBitmap24 dst, expected;
    dst.SetSize(13, 3);
    for (int weight : {0, 1, 100, 254, 255}) {
        FillRandom(dst, rng_);
        dst.SetClipRect(TiRect{2, 1, 9, 5});
        dst.CloneTo(expected);
        const uint8_t colour[3] = {kColour.Blue, kColour.Green, kColour.Red};
        for (int y = 1; y < 3; ++y)
            for (int x = 2; x < 11; ++x) {
                uint8_t* d = expected.PixelAddress(x, y);
                if (weight != 255) BlendWith(d, colour, weight, false);
            }
        dst.FillAlpha(kColourValue, static_cast<uint8_t>(weight), TiRect{-4, -4, 40, 40});
        ASSERT_EQ(MemoryOf(dst), MemoryOf(expected)) << weight;
    }
}

TEST_P(PixelOpsBlend, TintedAndKeyedDrawings) {
    TiBitmap8 grey;
    TiBitmap24 src, dst, expected;
    grey.SetSize(6, 2);
    src.SetSize(6, 2);
    dst.SetSize(6, 2);
    FillRandom(grey, rng_);
    FillRandom(dst, rng_);
    dst.CloneTo(expected);
    // Tint: each channel (g x c) >> 8, drawn at x = 1 (one column clipped).
    dst.DrawTinted(grey, kColourValue, 1, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 1; x < 6; ++x) {
            const int g = *grey.PixelAddress(x - 1, y);
            uint8_t* e = expected.PixelAddress(x, y);
            e[0] = static_cast<uint8_t>(g * kColour.Blue >> 8);
            e[1] = static_cast<uint8_t>(g * kColour.Green >> 8);
            e[2] = static_cast<uint8_t>(g * kColour.Red >> 8);
        }
    EXPECT_EQ(MemoryOf(dst), MemoryOf(expected));

    // Keyed: pixels of the key colour are left, others copied.
    src.FillRect(src.Bounds(), kColourValue);
    dst.CloneTo(expected);
    dst.DrawKeyed(src, kColourValue, 0, 0);
    EXPECT_EQ(MemoryOf(dst), MemoryOf(expected));
    uint8_t* odd = src.PixelAddress(4, 1);
    odd[2] ^= 1;  // differs from the key in red only
    dst.DrawKeyed(src, kColourValue, 0, 0);
    std::copy(odd, odd + 3, expected.PixelAddress(4, 1));
    EXPECT_EQ(MemoryOf(dst), MemoryOf(expected));
}

TEST_P(PixelOpsBlend, NothingIsDrawnOutsideTheClipRectOrFromEmptyBitmaps) {
    TiBitmap24 src, dst, before, empty;
    TiBitmap8 mask;
    src.SetSize(16, 4);
    mask.SetSize(16, 4);
    dst.SetSize(20, 8);
    FillRandom(src, rng_);
    FillRandom(mask, rng_);
    FillRandom(dst, rng_);
    dst.SetClipRect(TiRect{0, 0, 10, 4});
    dst.CloneTo(before);
    dst.DrawAlpha(src, 100, 10, 0);
    dst.DrawMasked(src, mask, src.Bounds(), mask.Bounds(), 0, 4);
    dst.DrawMaskedAlpha(src, mask, src.Bounds(), mask.Bounds(), 12, 0, -30);
    dst.DrawWatermark(mask, clRed, 0, 4);
    dst.DrawTinted(mask, clRed, 10, 4);
    dst.DrawKeyed(src, clRed, 10, 0);
    dst.FillAlpha(clRed, 100, TiRect{10, 0, 5, 5});
    dst.DrawMasked(empty, mask, src.Bounds(), mask.Bounds(), 0, 0);
    dst.DrawAlpha(empty, 100, 0, 0);
    EXPECT_EQ(MemoryOf(dst), MemoryOf(before));
    empty.DrawAlpha(src, 100, 0, 0);  // an empty destination is no error
}

INSTANTIATE_TEST_SUITE_P(Library, PixelOpsBlend, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Loaded" : "Unloaded");
                         });

}  // namespace

namespace {

// Without the packed-integer extension only AlphaSimple is loaded: DrawAlpha
// still rounds as the library does, DrawMasked runs its scalar loop.
TEST(PixelOpsWithoutGroupRoutines, OnlyDrawAlphaUsesTheLibrary) {
    ReleaseBlendLibrary();
    LoadBlendLibrary(BLEND_LIBRARY_PATH, false);
    TiBitmap24 src, dst;
    TiBitmap8 mask;
    src.SetSize(16, 1);
    dst.SetSize(16, 1);
    mask.SetSize(16, 1);
    std::fill(src.Bits(), src.Bits() + src.ImageSize(), 255);
    mask.FillValue(128);
    std::fill(dst.Bits(), dst.Bits() + dst.ImageSize(), 0);
    dst.DrawMasked(src, mask, src.Bounds(), mask.Bounds(), 0, 0);
    EXPECT_EQ(*dst.PixelAddress(0, 0), 127);  // floor shift
    std::fill(dst.Bits(), dst.Bits() + dst.ImageSize(), 0);
    dst.DrawAlpha(src, 128, 0, 0);
    EXPECT_EQ(*dst.PixelAddress(0, 0), 126);  // (255 x 127) >> 8
    EXPECT_EQ(*dst.PixelAddress(15, 0), 126);
    ReleaseBlendLibrary();
}

}  // namespace
