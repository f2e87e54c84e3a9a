// The picture of an effect: loading at the style's depth, placement by
// alignment, offset and tiling, the drawing of each style, scrolling, and
// repaint requests reaching the owner.
#include "pixel/effect_bitmap.h"

#include <gtest/gtest.h>

#include "effect_test_support.h"
#include "blend_test_support.h"
#include "pixel/image_decode.h"

namespace {

using effecttest::Bgr;
using effecttest::PixelAt;

// A 5x2 picture whose pixels all differ from each other and from the
// background.
constexpr int kPicW = 5, kPicH = 2;
// Channels are blue, green, red; for example, Pic(2, 1) is {231, 103, 173}, the colour the
// transparent case uses as its key.
Bgr Pic(int x, int y) { return {250 - x * 9 - y, 3 + x * 50, 101 + y * 70 + x}; }
int Grey(int x, int y) {
    // The table includes 0 and 255, the ends of the watermark and monochrome formulas.
    static const int values[kPicH][kPicW] = {{0, 255, 128, 64, 1}, {10, 200, 255, 0, 254}};
    return values[y][x];
}

class EffectBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseBlendLibrary();  // the scalar loops, whose formulas the tests compute
        assets_.Put("pic.png", effecttest::ColourPng(kPicW, kPicH, Pic));
        assets_.Put("grey.png", effecttest::GreyPng(kPicW, kPicH, Grey));
        assets_.Put("wide.png", effecttest::ColourPng(400, 2, [](int x, int) { return Bgr{x % 256, 0, 0}; }));
        // Nine bytes, too short for any PNG, so decoding raises.
        assets_.Put("bad.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5});
        // Target and background are painted alike, so every pixel the drawing leaves alone must
        // still equal the background.
        effecttest::PaintBackground(target_, 16, 10);
        effecttest::PaintBackground(background_, 16, 10);
    }

    void Load(const std::string& file, TiEffectBitmapStyle style = ebs24BitsColor) {
        // The style is set before the file name because a style change only takes effect at the
        // next load.
        bitmap_.SetStyle(style);
        bitmap_.SetFileName(file);
        bitmap_.Load(assets_.Loader());
    }

    // Every pixel of the target: the picture tile that covers it inside the
    // clip area, else the background. Tiles start at (x0, y0) and repeat
    // along the axes asked for.
    void ExpectPlaced(int x0, int y0, bool repeatHorz, bool repeatVert) const {
        const TiRect clip = target_.ClipRect();
        for (int y = 0; y < target_.Height(); ++y)
            for (int x = 0; x < target_.Width(); ++x) {
                // 64-bit differences keep the far offsets of the tiling test from overflowing;
                // adding kPicW before the second % makes the remainder non-negative, as with dx =
                // -1: (-1 % 5 + 5) % 5 = 4.
                const int64_t dx = int64_t{x} - x0, dy = int64_t{y} - y0;
                const bool inClip = x >= clip.X && x < clip.Right() && y >= clip.Y && y < clip.Bottom();
                // When repeating, every column lies on some tile.
                const bool onX = repeatHorz || (dx >= 0 && dx < kPicW);
                const bool onY = repeatVert || (dy >= 0 && dy < kPicH);
                const Bgr expected = inClip && onX && onY
                                         ? Pic(static_cast<int>((dx % kPicW + kPicW) % kPicW),
                                               static_cast<int>((dy % kPicH + kPicH) % kPicH))
                                         : PixelAt(background_, x, y);
                ASSERT_EQ(PixelAt(target_, x, y), expected) << "at " << x << "," << y;
            }
    }

    effecttest::Assets assets_;
    TiEffectBitmap bitmap_;
    TiBitmap24 target_, background_;
};

TEST_F(EffectBitmapTest, LoadsAtTheDepthOfTheStyle) {
    const struct {
        TiEffectBitmapStyle style;
        bool colour;
    } cases[] = {{ebs24BitsColor, true},     {ebs8BitsCut, false},          {ebs8BitsGray, false},
                 {ebs8BitsWatermark, false}, {ebs24BitsTransparent, true}, {ebs8BitsMonochrome, false}};
    for (const auto& c : cases) {
        TiEffectBitmap bitmap;
        bitmap.SetStyle(c.style);
        bitmap.SetFileName("pic.png");
        bitmap.Load(assets_.Loader());
        EXPECT_TRUE(bitmap.Loaded());
        // Only the two 24-bit styles load a colour picture; the other four load an 8-bit one.
        EXPECT_EQ(bitmap.Picture24() != nullptr, c.colour) << c.style;
        EXPECT_EQ(bitmap.Picture8() != nullptr, !c.colour) << c.style;
        EXPECT_EQ(bitmap.PictureWidth(), kPicW);
        EXPECT_EQ(bitmap.PictureHeight(), kPicH);
        bitmap.Unload();
        EXPECT_FALSE(bitmap.Loaded());
        EXPECT_FALSE(bitmap.Picture24() || bitmap.Picture8());
        EXPECT_EQ(bitmap.PictureWidth(), 0);
    }
}

TEST_F(EffectBitmapTest, AStyleChangeTakesEffectAtTheNextLoad) {
    Load("pic.png");
    bitmap_.SetStyle(ebs8BitsGray);
    // Loading a loaded bitmap again keeps the 24-bit picture even though the style is now grey.
    bitmap_.Load(assets_.Loader());  // already loaded: nothing happens
    EXPECT_NE(bitmap_.Picture24(), nullptr);
    bitmap_.Unload();
    bitmap_.Load(assets_.Loader());
    EXPECT_EQ(bitmap_.Picture24(), nullptr);
    EXPECT_NE(bitmap_.Picture8(), nullptr);
}

TEST_F(EffectBitmapTest, WithoutALoaderTheFileIsRead) {
    bitmap_.SetFileName(assets_.PathOf("pic.png"));
    // With no loader, the file name is read as a path.
    bitmap_.Load(nullptr);
    ASSERT_NE(bitmap_.Picture24(), nullptr);
    EXPECT_EQ(PixelAt(*bitmap_.Picture24(), 3, 1), Pic(3, 1));
}

TEST_F(EffectBitmapTest, AMissingPictureIsAbsentAndDrawsNothing) {
    // A missing file still counts as loaded, but with no picture.
    Load("nowhere.png");
    EXPECT_TRUE(bitmap_.Loaded());
    EXPECT_EQ(bitmap_.Picture24(), nullptr);
    bitmap_.Draw(target_, MakeRect(2, 2, 5, 5));
    EXPECT_EQ(blendtest::MemoryOf(target_), blendtest::MemoryOf(background_));
}

TEST_F(EffectBitmapTest, ADecodingErrorRaisesAndLeavesNoPicture) {
    Load("pic.png");
    // After Unload, setting a file name does not load it, so the failing load happens in Load.
    bitmap_.Unload();
    bitmap_.SetFileName("bad.png");
    EXPECT_THROW(bitmap_.Load(assets_.Loader()), TiDecodeError);
    EXPECT_FALSE(bitmap_.Loaded());
    EXPECT_EQ(bitmap_.Picture24(), nullptr);
    EXPECT_EQ(bitmap_.Picture8(), nullptr);
}

TEST_F(EffectBitmapTest, PlacesThePictureByAlignmentAndOffset) {
    const struct {
        const char* what;
        TiAlignHorz horz;
        TiAlignVert vert;
        bool coordinateParent;
        int offsetX, offsetY;
        TiRect r;
        int x0, y0;
    } cases[] = {
        {"top left", ihLeft, ivTop, false, 0, 0, {5, 3, 6, 4}, 5, 3},
        {"bottom right", ihRight, ivBottom, false, 0, 0, {5, 3, 6, 4}, 6, 5},
        // (2 - 5) / 2 truncates to -1, (7 - 2) / 2 to 2.
        {"centre of a narrower rectangle", ihCenter, ivCenter, false, 0, 0, {5, 3, 2, 7}, 4, 5},
        {"offset from the rectangle", ihLeft, ivTop, false, -2, 1, {5, 3, 6, 4}, 3, 4},
        {"offset from the target", ihLeft, ivTop, true, 2, 1, {5, 3, 6, 4}, 2, 1},
        {"aligned in the target", ihRight, ivTop, true, 2, 1, {5, 3, 6, 4}, 3, 1},
    };
    // With a rectangle of 5, 3, 6, 4, bottom-right alignment puts the picture at 5 + 6 - 5 = 6 and
    // 3 + 4 - 2 = 5.
    Load("pic.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bitmap_.SetAlignHorz(c.horz);
        bitmap_.SetAlignVert(c.vert);
        bitmap_.SetCoordinateParent(c.coordinateParent);
        bitmap_.SetOffsetX(c.offsetX);
        bitmap_.SetOffsetY(c.offsetY);
        // Each case starts from a clean target.
        background_.CopyTo(target_, 0, 0);
        bitmap_.Draw(target_, c.r);
        ExpectPlaced(c.x0, c.y0, false, false);
    }
}

TEST_F(EffectBitmapTest, DrawsOnlyInsideTheClipRect) {
    Load("pic.png");
    // The clip covers only part of the picture at (5, 3), and ExpectPlaced checks that the pixels
    // outside it keep the background.
    target_.SetClipRect(MakeRect(6, 4, 2, 5));
    bitmap_.Draw(target_, MakeRect(5, 3, 6, 4));
    ExpectPlaced(5, 3, false, false);
}

TEST_F(EffectBitmapTest, TilesCoverTheClipRectFromTheReducedOffset) {
    const struct {
        const char* what;
        bool horz, vert;
        int offsetX, offsetY;
        int x0, y0;  // a tile start, or the row drawn when not repeating vertically
    } cases[] = {
        // 7 + 1 = 8 goes back by 5 to 3, the first start at or left of 4;
        // 5 + 1 = 6 goes back by 2 twice to 2.
        {"both ways", true, true, 1, 1, 3, 2},
        {"across only", true, false, 1, 1, 3, 6},
        {"down only", false, true, 1, 1, 8, 2},
        {"from far back", true, true, -1000003, -999999, 7 - 1000003, 5 - 999999},
        {"from far ahead", true, true, 1000000, 1000001, 7 + 1000000, 5 + 1000001},
    };
    // ExpectPlaced uses the tile start only modulo the picture size, so the far offsets pass only
    // if they reduce to the same tiling as nearby ones.
    Load("pic.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bitmap_.SetRepeatHorz(c.horz);
        bitmap_.SetRepeatVert(c.vert);
        bitmap_.SetOffsetX(c.offsetX);
        bitmap_.SetOffsetY(c.offsetY);
        background_.CopyTo(target_, 0, 0);
        target_.SetClipRect(MakeRect(4, 3, 9, 6));
        bitmap_.Draw(target_, MakeRect(7, 5, 4, 4));
        ExpectPlaced(c.x0, c.y0, c.horz, c.vert);
    }
}

TEST_F(EffectBitmapTest, EachStyleDrawsWithItsOperation) {
    // Scalar blend of the pixel operations: s + floor((d - s) * w / 256).
    auto blend = [](int d, int s, int w) { return s + ((d - s) * w >> 8); };
    const Bgr tint{50, 100, 200};
    const struct {
        const char* what;
        TiEffectBitmapStyle style;
        TColor color;
        std::function<Bgr(Bgr target, int x, int y)> expected;
    } cases[] = {
        {"colour copy", ebs24BitsColor, clWhite, [](Bgr, int x, int y) { return Pic(x, y); }},
        {"grey", ebs8BitsGray, clWhite, [](Bgr, int x, int y) { return Bgr{Grey(x, y), Grey(x, y), Grey(x, y)}; }},
        {"cut", ebs8BitsCut, clWhite, [](Bgr, int x, int y) { return Bgr{Grey(x, y), Grey(x, y), Grey(x, y)}; }},
        // Red where the picture is black, the target where it is white.
        {"watermark", ebs8BitsWatermark, clRed,
         [&](Bgr d, int x, int y) {
             const int m = Grey(x, y);
             // A mask of 0 gives pure red, written blue, green, red as {0, 0, 255}.
             return m == 255 ? d : Bgr{blend(d.b, 0, m), blend(d.g, 0, m), blend(d.r, 255, m)};
         }},
        {"transparent", ebs24BitsTransparent, RGBColor(101 + 70 + 2, 3 + 100, 250 - 18 - 1),
         [](Bgr d, int x, int y) { return x == 2 && y == 1 ? d : Pic(x, y); }},
        {"monochrome", ebs8BitsMonochrome, RGBColor(200, 100, 50),
         [&](Bgr, int x, int y) {
             const int g = Grey(x, y);
             // The tint is clRed's opposite in order: RGBColor(200, 100, 50) scales blue by 50,
             // green by 100 and red by 200, each divided by 256; grey 255 gives red 255 * 200 >> 8
             // = 199.
             return Bgr{g * tint.b >> 8, g * tint.g >> 8, g * tint.r >> 8};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TiEffectBitmap bitmap;
        bitmap.SetStyle(c.style);
        bitmap.SetColor(c.color);
        // The colour styles load the colour picture, and the 8-bit styles load the grey table.
        const bool colour = c.style == ebs24BitsColor || c.style == ebs24BitsTransparent;
        bitmap.SetFileName(colour ? "pic.png" : "grey.png");
        bitmap.Load(assets_.Loader());
        background_.CopyTo(target_, 0, 0);
        // The rectangle is larger than the picture, which lands at its top-left corner, (4, 2).
        bitmap.Draw(target_, MakeRect(4, 2, 8, 8));
        for (int y = 0; y < target_.Height(); ++y)
            for (int x = 0; x < target_.Width(); ++x) {
                const bool onPicture = x >= 4 && x < 4 + kPicW && y >= 2 && y < 2 + kPicH;
                const Bgr before = PixelAt(background_, x, y);
                ASSERT_EQ(PixelAt(target_, x, y), onPicture ? c.expected(before, x - 4, y - 2) : before)
                    << "at " << x << "," << y;
            }
    }
}

TEST_F(EffectBitmapTest, LimitScrollKeepsThePictureToTheBorderRule) {
    const struct {
        const char* file;
        int frameWidth, frameHeight;
        TiScrollBorder border;
        int dx, dy;
        int limitedDx, limitedDy;
    } cases[] = {
        // A 400-pixel picture in a 100-pixel frame goes left by 300 at most
        // and never right of its start.
        {"wide.png", 100, 2, slOutside, -500, 0, -300, 0},
        {"wide.png", 100, 2, slOutside, 10, 0, 0, 0},
        {"pic.png", 20, 10, slInside, 30, 20, 15, 8},
        {"pic.png", 20, 10, slInside, -3, -1, 0, 0},
        {"pic.png", 20, 10, slNone, -30, 40, -30, 40},
        {"nowhere.png", 20, 10, slInside, -30, 40, -30, 40},
    };
    for (const auto& c : cases) {
        TiEffectBitmap bitmap;
        bitmap.SetFileName(c.file);
        bitmap.Load(assets_.Loader());
        int dx = c.dx, dy = c.dy;
        // dx and dy are passed by reference and are cut in place.
        bitmap.LimitScroll(dx, dy, c.frameWidth, c.frameHeight, c.border);
        EXPECT_EQ(dx, c.limitedDx) << c.file << " " << c.dx;
        EXPECT_EQ(dy, c.limitedDy) << c.file << " " << c.dy;
    }
}

TEST_F(EffectBitmapTest, SettingsThatChangeTheLookAskTheOwnerToRepaint) {
    effecttest::CountingOwner owner;
    bitmap_.SetOwner(&owner);
    const struct {
        const char* what;
        std::function<void()> set;
        int repaints;
    } steps[] = {
        {"colour", [&] { bitmap_.SetColor(clRed); }, 1},
        {"same colour", [&] { bitmap_.SetColor(clRed); }, 0},
        {"coordinate parent", [&] { bitmap_.SetCoordinateParent(true); }, 1},
        {"offset x", [&] { bitmap_.SetOffsetX(3); }, 1},
        {"same offset x", [&] { bitmap_.SetOffsetX(3); }, 0},
        {"offset y", [&] { bitmap_.SetOffsetY(-1); }, 1},
        {"scroll", [&] { bitmap_.ScrollBy(2, 0); }, 1},
        {"no scroll", [&] { bitmap_.ScrollBy(0, 0); }, 0},
        {"style", [&] { bitmap_.SetStyle(ebs8BitsGray); }, 0},
        {"alignment", [&] { bitmap_.SetAlignHorz(ihRight); bitmap_.SetAlignVert(ivBottom); }, 0},
        {"tiling", [&] { bitmap_.SetRepeatHorz(true); bitmap_.SetRepeatVert(true); }, 0},
        {"file name", [&] { bitmap_.SetFileName("pic.png"); }, 1},
        {"same file name", [&] { bitmap_.SetFileName("pic.png"); }, 0},
    };
    for (const auto& step : steps) {
        const int before = owner.invalidations;
        step.set();
        EXPECT_EQ(owner.invalidations - before, step.repaints) << step.what;
    }
    // ScrollBy adds to the offset, so 3 plus 2 gives 5.
    EXPECT_EQ(bitmap_.OffsetX(), 5);
    EXPECT_EQ(bitmap_.OffsetY(), -1);
}

TEST_F(EffectBitmapTest, ANewFileNameReloadsALoadedPicture) {
    effecttest::CountingOwner owner;  // no pages host above: the file is read directly
    bitmap_.SetOwner(&owner);
    bitmap_.SetStyle(ebs8BitsGray);
    bitmap_.SetFileName(assets_.PathOf("pic.png"));
    bitmap_.Load(nullptr);
    // A new file name on a loaded bitmap reloads it at once.
    bitmap_.SetFileName(assets_.PathOf("wide.png"));
    EXPECT_TRUE(bitmap_.Loaded());
    EXPECT_EQ(bitmap_.PictureWidth(), 400);
    // A decoding error reaches the writer's caller and leaves no picture.
    EXPECT_THROW(bitmap_.SetFileName(assets_.PathOf("bad.png")), TiDecodeError);
    EXPECT_EQ(bitmap_.Picture8(), nullptr);
}

}  // namespace
