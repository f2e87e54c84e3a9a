// The effect: fill, picture and filters composed and handed to the mask
// step, loading of its parts, and the owner passed on.
#include "pixel/effect.h"

#include <gtest/gtest.h>

#include "blend_test_support.h"
#include "effect_test_support.h"
#include "pixel/image_decode.h"

namespace {

using effecttest::Bgr;
using effecttest::PixelAt;

// Every pixel of pic.png has this single colour, so wherever the picture shows, the target must
// hold exactly this value.
constexpr Bgr kPictureColour{40, 150, 220};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drawing then runs the scalar loops, so results do not depend on whether another test
        // left the library loaded.
        ReleaseBlendLibrary();
        assets_.Put("pic.png", effecttest::ColourPng(6, 5, [](int, int) { return kPictureColour; }));
        // dot.png has the same size as pic.png and is black only at (2, 1). Through the mask, that
        // is the one pixel where the picture shows.
        assets_.Put("dot.png", effecttest::GreyPng(6, 5, [](int x, int y) { return x == 2 && y == 1 ? 0 : 255; }));
        // The file holds only the start of a PNG signature, which cannot be decoded.
        assets_.Put("bad.png", {0x89, 'P', 'N', 'G'});
        effecttest::PaintBackground(target_, 14, 10);
        effecttest::PaintBackground(background_, 14, 10);
    }

    effecttest::Assets assets_;
    TiEffect effect_;
    TiBitmap24 target_, background_;
};

TEST_F(EffectTest, AlphaOf255DrawsNotEvenTheFill) {
    effect_.SetFillBackground(true);
    effect_.FX()->SetText("TiFXInvert:");
    effect_.Mask()->SetAlpha(255);
    effect_.Draw(target_, MakeRect(1, 1, 8, 8));
    EXPECT_EQ(blendtest::MemoryOf(target_), blendtest::MemoryOf(background_));
}

TEST_F(EffectTest, FillThenFiltersOverTheWholeClipArea) {
    auto invert = [](Bgr c) { return Bgr{255 - c.b, 255 - c.g, 255 - c.r}; };
    const TiRect clip = MakeRect(2, 2, 10, 6);
    const TiRect r = MakeRect(4, 3, 4, 8);
    // The test runs once with the fill and once without, and the target is reset from the
    // background each time.
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "filled" : "filters only");
        effect_.SetFillBackground(fill);
        effect_.SetFillColor(RGBColor(30, 20, 10));
        effect_.FX()->SetText("TiFXInvert:");
        background_.CopyTo(target_, 0, 0);
        target_.SetClipRect(clip);
        effect_.Draw(target_, r);
        for (int y = 0; y < target_.Height(); ++y)
            for (int x = 0; x < target_.Width(); ++x) {
                const bool inClip = x >= clip.X && x < clip.Right() && y >= clip.Y && y < clip.Bottom();
                const bool inR = x >= r.X && x < r.Right() && y >= r.Y && y < r.Bottom();
                // With the fill, pixels of r first take the fill colour. RGBColor(30, 20, 10) is
                // held blue first, so it appears here as Bgr{10, 20, 30}.
                const Bgr before = fill && inR ? Bgr{10, 20, 30} : PixelAt(background_, x, y);
                // The filters act on the whole clip area, not only on r. For example, (2, 2) lies
                // inside clip (x 2..11, y 2..7) but left of r (x 4..7), and it is still inverted
                // from the background.
                ASSERT_EQ(PixelAt(target_, x, y), inClip ? invert(before) : PixelAt(background_, x, y))
                    << "at " << x << "," << y;
            }
    }
}

TEST_F(EffectTest, LoadsPictureAndMaskAndDrawsThePictureThroughTheMask) {
    effect_.Bitmap()->SetFileName("pic.png");
    effect_.Mask()->SetFileName("dot.png");
    effect_.Load(assets_.Loader());
    EXPECT_TRUE(effect_.Loaded() && effect_.Bitmap()->Loaded() && effect_.Mask()->Loaded());
    effect_.Draw(target_, MakeRect(3, 2, 6, 5));
    for (int y = 0; y < target_.Height(); ++y)
        for (int x = 0; x < target_.Width(); ++x)
            ASSERT_EQ(PixelAt(target_, x, y), x == 5 && y == 3 ? kPictureColour : PixelAt(background_, x, y))
                << "at " << x << "," << y;

    effect_.Unload();
    EXPECT_FALSE(effect_.Loaded() || effect_.Bitmap()->Loaded() || effect_.Mask()->Loaded());
    EXPECT_EQ(effect_.Bitmap()->Picture24(), nullptr);
    EXPECT_EQ(effect_.Mask()->MaskPicture(), nullptr);
}

TEST_F(EffectTest, APictureThatCannotBeDecodedLeavesTheEffectUnloaded) {
    effect_.Bitmap()->SetFileName("bad.png");
    effect_.Mask()->SetFileName("dot.png");
    // Load throws from the undecodable picture, and the mask is left unloaded too, even though its
    // file is readable.
    EXPECT_THROW(effect_.Load(assets_.Loader()), TiDecodeError);
    EXPECT_FALSE(effect_.Loaded() || effect_.Mask()->Loaded());
    EXPECT_EQ(effect_.Bitmap()->Picture24(), nullptr);
}

TEST_F(EffectTest, TheOwnerReachesEveryPartAndHearsTheirChanges) {
    effecttest::CountingOwner owner;
    // SetOwner passes the same owner down to the picture, the chain and the mask, as the next
    // checks show.
    effect_.SetOwner(&owner);
    EXPECT_EQ(effect_.Owner(), &owner);
    EXPECT_EQ(effect_.Bitmap()->Owner(), &owner);
    EXPECT_EQ(effect_.FX()->Owner(), &owner);
    EXPECT_EQ(effect_.Mask()->Owner(), &owner);

    effect_.SetFillBackground(true);
    effect_.SetFillBackground(true);
    effect_.SetFillColor(clRed);
    effect_.SetFillColor(clRed);
    effect_.Bitmap()->SetColor(clBlack);
    effect_.Mask()->SetAlpha(1);
    // The count is four, not six: the repeated SetFillBackground(true) and SetFillColor(clRed)
    // change nothing and ask for no repaint.
    EXPECT_EQ(owner.invalidations, 4);
}

}  // namespace
