// The mask step of an effect: the stored inversion of the mask, masked and
// translucent drawing against the pixel operations' formulas, mask
// placement, and the load protocol that drops an unreadable mask.
#include "pixel/effect_mask.h"

#include <gtest/gtest.h>

#include "blend_test_support.h"
#include "effect_test_support.h"

namespace {

using blendtest::ScalarBlend;
using effecttest::Bgr;
using effecttest::PixelAt;

// These are the sizes of mask.png and dot.png. The expectations treat any mask coordinate outside
// them as having no mask pixel.
constexpr int kMaskW = 5, kMaskH = 4;
// These are the grey levels of mask.png, row by row. They include 0, 255 and values one step from
// each end, so the masked operations' shortcuts at both ends are reached.
int MaskFile(int x, int y) {
    static const int values[kMaskH][kMaskW] = {
        {0, 255, 128, 1, 254}, {64, 0, 255, 200, 10}, {0, 0, 255, 255, 100}, {30, 90, 150, 210, 0}};
    return values[y][x];
}
// The colour depends on both x and y, so a pixel drawn from the wrong place shows up as a
// mismatch.
Bgr Content(int x, int y) { return {(x * 61 + 17) % 256, 255 - y * 29, (x * y * 13 + 90) % 256}; }

// Each channel goes through ScalarBlend, the scalar loop's formula, with d and s in the order
// given. This matches the rounding used once the library has been released.
Bgr Blend(Bgr d, Bgr s, int w) {
    return {ScalarBlend(d.b, s.b, w), ScalarBlend(d.g, s.g, w), ScalarBlend(d.r, s.r, w)};
}

// The test is half-open: Right() and Bottom() are outside, just as in the content painter's loops.
bool Inside(const TiRect& r, int x, int y) { return x >= r.X && x < r.Right() && y >= r.Y && y < r.Bottom(); }

class EffectMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseBlendLibrary();  // the scalar loops, whose formulas the tests compute
        assets_.Put("mask.png", effecttest::GreyPng(kMaskW, kMaskH, MaskFile));
        // Black at (2, 1) only: the one pixel where the effect shows.
        auto dot = [](int x, int y) { return x == 2 && y == 1 ? 0 : 255; };
        assets_.Put("dot.png", effecttest::GreyPng(kMaskW, kMaskH, dot));
        // The file is a PNG signature cut short by two zero bytes, which cannot be decoded.
        assets_.Put("bad.png", {0x89, 'P', 'N', 'G', 0, 0});
        effecttest::PaintBackground(target_, 14, 10);
        effecttest::PaintBackground(background_, 14, 10);
        // The content: a pattern over the part of r inside the clip area.
        mask_.ContentPainter = [this](TiBitmap24& target, TiRect r) {
            ++paints_;
            // Only the part of r inside the clip area is painted, so pixels of r outside the clip
            // keep the background, as every expectation assumes.
            const TiRect area = RectIntersection(r, target.ClipRect());
            for (int y = area.Y; y < area.Bottom(); ++y)
                for (int x = area.X; x < area.Right(); ++x) effecttest::SetPixel(target, x, y, Content(x, y));
        };
    }

    // An empty file name gives an unmasked step, as in the formula test's unmasked cases.
    void LoadMask(const std::string& file) {
        mask_.SetFileName(file);
        mask_.Load(assets_.Loader());
    }

    // The values are collected row by row, so index 0 is (0, 0), 1 is (1, 0) and 2 is (2, 0). The
    // alpha test's checks rely on this order. A mask must be held when this is called.
    std::vector<int> HeldMask() const {
        std::vector<int> values;
        const TiBitmap8& m = *mask_.MaskPicture();
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) values.push_back(m.GetPixel(x, y));
        return values;
    }

    effecttest::Assets assets_;
    TiEffectMask mask_;
    TiBitmap24 target_, background_;
    int paints_ = 0;
};

TEST_F(EffectMaskTest, DrawsByTheFormulasOfTheMaskedOperations) {
    const struct {
        const char* what;
        uint8_t alpha;
        bool masked, coordinateParent;
        int offsetX, offsetY;
    } cases[] = {
        {"content alone", 0, false, false, 0, 0},
        {"translucent", 100, false, false, 0, 0},
        {"masked", 0, true, false, 1, -1},
        {"masked at the target's origin", 0, true, true, 2, 1},
        {"masked and translucent", 100, true, false, 1, -1},
        {"masked and translucent at the target's origin", 100, true, true, 2, 1},
        {"masked and almost invisible", 254, true, false, 0, 0},
    };
    const TiRect clip = MakeRect(1, 1, 11, 7);
    const TiRect r = MakeRect(3, 2, 10, 7);  // reaches past the clip area's right and bottom
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case unloads first, so its mask is loaded afresh under its own Alpha. The held
        // values depend on the Alpha in force, as the next test shows.
        mask_.Unload();
        mask_.SetAlpha(c.alpha);
        mask_.SetCoordinateParent(c.coordinateParent);
        mask_.SetOffsetX(c.offsetX);
        mask_.SetOffsetY(c.offsetY);
        LoadMask(c.masked ? "mask.png" : "");
        background_.CopyTo(target_, 0, 0);
        target_.SetClipRect(clip);
        mask_.Draw(target_, r);

        for (int y = 0; y < target_.Height(); ++y)
            for (int x = 0; x < target_.Width(); ++x) {
                const Bgr b = PixelAt(background_, x, y), content = Content(x, y);
                Bgr expected = b;
                if (Inside(clip, x, y) && Inside(r, x, y)) {
                    // With CoordinateParent the mask is placed from the target's origin, otherwise
                    // from r's corner. For example, in the "masked" case at (4, 2): mx = 4 - 1 - 3
                    // = 0 and my = 2 + 1 - 2 = 1, which gives file value 64.
                    const int mx = x - c.offsetX - (c.coordinateParent ? 0 : r.X);
                    const int my = y - c.offsetY - (c.coordinateParent ? 0 : r.Y);
                    if (!c.masked) {
                        // DrawAlpha of the background with weight 255 - Alpha.
                        expected = c.alpha == 0 ? content : Blend(content, b, 255 - c.alpha);
                    } else if (!Inside(MakeRect(0, 0, kMaskW, kMaskH), mx, my)) {
                        // No mask pixel: the masked operations leave the pixel.
                        expected = c.alpha == 0 ? content : b;
                    } else if (c.alpha == 0) {
                        // DrawMasked of the background through the inverted file.
                        const int m = 255 - MaskFile(mx, my);
                        // With Alpha 0 the held mask is the inverted file. File value 64 gives m =
                        // 191 and Blend(content, b, 191), while a black file pixel gives m = 255
                        // and the content exactly.
                        expected = m == 255 ? content : Blend(content, b, m);
                    } else {
                        // DrawMaskedAlpha of the content over the background,
                        // the file value moved by Alpha.
                        const int m = MaskFile(mx, my) + c.alpha;
                        // Alpha shifts the file value itself. File value 64 with Alpha 100 gives m
                        // = 164 and Blend(b, content, 164). Any file value of 155 or more reaches
                        // 255 with Alpha 100 and keeps the background.
                        expected = m >= 255 ? b : Blend(b, content, m);
                    }
                }
                ASSERT_EQ(PixelAt(target_, x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST_F(EffectMaskTest, AlphaSwitchesTheHeldMaskBetweenInvertedAndFileValues) {
    LoadMask("mask.png");
    ASSERT_NE(mask_.MaskPicture(), nullptr);
    const std::vector<int> first = HeldMask();
    EXPECT_EQ(first[0], 255);  // black in the file: the effect shows
    // The white file pixel at (1, 0) is held inverted, as 0.
    EXPECT_EQ(first[1], 0);
    mask_.SetAlpha(128);
    // Any non-zero Alpha holds the file values unchanged: (0, 0) is back to 0 and (2, 0) is its
    // file value, 128.
    EXPECT_EQ(HeldMask()[0], 0);
    EXPECT_EQ(HeldMask()[2], 128);
    mask_.SetAlpha(200);  // still translucent: no inversion
    EXPECT_EQ(HeldMask()[0], 0);
    mask_.SetAlpha(0);
    // Back at Alpha 0, the mask is inverted again and matches what was first loaded.
    EXPECT_EQ(HeldMask(), first);

    // Loaded while translucent, the file values are held as they are.
    TiEffectMask translucent;
    translucent.SetAlpha(30);
    translucent.SetFileName("mask.png");
    translucent.Load(assets_.Loader());
    // The file values are held without inversion: 0 at (0, 0) stays 0 and 255 at (1, 0) stays 255.
    EXPECT_EQ(translucent.MaskPicture()->GetPixel(0, 0), 0);
    EXPECT_EQ(translucent.MaskPicture()->GetPixel(1, 0), 255);
}

TEST_F(EffectMaskTest, AlphaOf255DrawsNothing) {
    LoadMask("mask.png");
    mask_.SetAlpha(255);
    mask_.Draw(target_, MakeRect(0, 0, 14, 10));
    // The content was never painted, not merely hidden. SetUp painted the target and the
    // background alike, so their memories still match.
    EXPECT_EQ(paints_, 0);
    EXPECT_EQ(blendtest::MemoryOf(target_), blendtest::MemoryOf(background_));
}

// The content pixel that shows through the mask's one black pixel.
TEST_F(EffectMaskTest, AMaskAtTheTargetsOriginStaysWhenTheControlMoves) {
    for (const bool coordinateParent : {false, true}) {
        SCOPED_TRACE(coordinateParent ? "coordinate parent" : "own coordinates");
        mask_.Unload();
        mask_.SetCoordinateParent(coordinateParent);
        mask_.SetOffsetX(1);
        mask_.SetOffsetY(2);
        LoadMask("dot.png");
        // The two rectangles stand for a control that has moved. With CoordinateParent the dot
        // stays put; otherwise it moves with r's corner.
        for (const TiRect r : {MakeRect(0, 0, 8, 8), MakeRect(2, 1, 8, 8)}) {
            background_.CopyTo(target_, 0, 0);
            mask_.Draw(target_, r);
            // The dot at file (2, 1) is shifted by the offsets (1, 2). With own coordinates and r
            // at (2, 1) it lands at (5, 4); at the target's origin it is (3, 3) for both
            // rectangles.
            const int dotX = 1 + 2 + (coordinateParent ? 0 : r.X);
            const int dotY = 2 + 1 + (coordinateParent ? 0 : r.Y);
            for (int y = 0; y < target_.Height(); ++y)
                for (int x = 0; x < target_.Width(); ++x) {
                    const bool dot = x == dotX && y == dotY;
                    // Around the mask (outside the file's area) the content stays.
                    const bool onMask = Inside(MakeRect(dotX - 2, dotY - 1, kMaskW, kMaskH), x, y);
                    // Inside r, the content shows at the dot and wherever no mask pixel covers it.
                    // Elsewhere on the mask, the background stays.
                    const bool content = Inside(r, x, y) && (dot || !onMask);
                    ASSERT_EQ(PixelAt(target_, x, y), content ? Content(x, y) : PixelAt(background_, x, y))
                        << "at " << x << "," << y;
                }
        }
    }
}

TEST_F(EffectMaskTest, AnUnreadableMaskIsDroppedAndTheContentDrawnUnmasked) {
    // A truncated file and a missing one behave alike: Load does not throw, Loaded becomes true
    // and no mask picture is held.
    for (const char* file : {"bad.png", "nowhere.png"}) {
        SCOPED_TRACE(file);
        mask_.Unload();
        EXPECT_NO_THROW(LoadMask(file));
        EXPECT_TRUE(mask_.Loaded());
        EXPECT_EQ(mask_.MaskPicture(), nullptr);
        background_.CopyTo(target_, 0, 0);
        mask_.Draw(target_, MakeRect(2, 2, 3, 3));
        // (3, 3) lies inside r = (2, 2, 3, 3), so with no mask the content is drawn there
        // unchanged.
        EXPECT_EQ(PixelAt(target_, 3, 3), Content(3, 3));
    }
}

TEST_F(EffectMaskTest, UnloadFreesTheMask) {
    LoadMask("mask.png");
    mask_.Unload();
    EXPECT_FALSE(mask_.Loaded());
    EXPECT_EQ(mask_.MaskPicture(), nullptr);
}

TEST_F(EffectMaskTest, LimitScrollUsesTheMasksOffsetAndSize) {
    int dx = 50, dy = -50;
    // While no mask is held, the scroll is not limited, so dx stays 50.
    mask_.LimitScroll(dx, dy, 20, 10, slInside);  // no mask: no limit
    EXPECT_EQ(dx, 50);
    LoadMask("mask.png");
    mask_.SetOffsetX(4);
    mask_.LimitScroll(dx, dy, 20, 10, slInside);
    // dx is cut to the room between the mask's right edge and the width: 20 - 4 - 5 = 11. The call
    // brings dy -50 back as 0.
    EXPECT_EQ(dx, 20 - 4 - kMaskW);
    EXPECT_EQ(dy, 0);
}

TEST_F(EffectMaskTest, SettingsThatChangeTheLookAskTheOwnerToRepaint) {
    effecttest::CountingOwner owner;
    mask_.SetOwner(&owner);
    const struct {
        const char* what;
        std::function<void()> set;
        int repaints;
    } steps[] = {
        {"alpha", [&] { mask_.SetAlpha(10); }, 1},
        {"same alpha", [&] { mask_.SetAlpha(10); }, 0},
        {"coordinate parent", [&] { mask_.SetCoordinateParent(true); }, 1},
        {"same coordinate parent", [&] { mask_.SetCoordinateParent(true); }, 0},
        {"offsets", [&] { mask_.SetOffsetX(1); mask_.SetOffsetY(1); }, 2},
        {"scroll", [&] { mask_.ScrollBy(0, -3); }, 1},
        {"no scroll", [&] { mask_.ScrollBy(0, 0); }, 0},
        {"file name", [&] { mask_.SetFileName("mask.png"); }, 1},
    };
    for (const auto& step : steps) {
        // Each step's invalidations are counted as a difference, so a step's expectation does not
        // depend on the steps before it.
        const int before = owner.invalidations;
        step.set();
        EXPECT_EQ(owner.invalidations - before, step.repaints) << step.what;
    }
    // OffsetY was set to 1 by the offsets step, and ScrollBy(0, -3) moved it to -2, so scrolling
    // shifts the offset itself.
    EXPECT_EQ(mask_.OffsetY(), -2);
}

}  // namespace
