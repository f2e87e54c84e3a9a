// The plain picture control: shaped hit areas, auto size, scrolling the
// picture inside the control and keeping pictures with LoadCache.
#include "effects/effect_image.h"

#include <gtest/gtest.h>

#include "pixel/effect_test_support.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

using effecttest::Assets;
using effecttest::Bgr;

// Each test loads through assets_.Loader() unless it gives a PathOf path, which is read from disk.
// The control starts at 20x20 with nothing loaded.
class EffectImageTest : public ::testing::Test {
protected:
    EffectImageTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        // A disc of radius 8 around (10, 10) in a 20x20 mask: 255 inside.
        assets_.Put("disc.png", effecttest::GreyPng(20, 20, [](int x, int y) {
                        return (x - 10) * (x - 10) + (y - 10) * (y - 10) <= 64 ? 255 : 0;
                    }));
        // Only the blue channel varies, and at 400 wide the picture is wider than any bounds used
        // here, so it can scroll.
        assets_.Put("wide.png", effecttest::ColourPng(400, 30, [](int x, int) { return Bgr{x % 256, 0, 0}; }));
        assets_.Put("red.png", effecttest::ColourPng(4, 4, [](int, int) { return Bgr{0, 0, 255}; }));
        assets_.Put("blue.png", effecttest::ColourPng(4, 4, [](int, int) { return Bgr{255, 0, 0}; }));
        image_.SetBounds(0, 0, 20, 20);
    }

    platform::Application app_;
    Assets assets_;
    TiEffectImage image_;
};

// With the mask inverted, only points within radius 8 hit. (10,3) is 7 away, 49 ≤ 64, and hits.
// (10,1) is 9 away, 81 > 64, and misses. (18,10) is exactly 8 away and hits.
TEST_F(EffectImageTest, MaskShapeHitsOnlyWhereTheMaskShows) {
    image_.SetMaskShape(true);
    EXPECT_TRUE(image_.HitTest(2, 2)) << "without a mask the whole rectangle is hit";

    // The mask file stores black where the picture shows; loaded with Alpha 0
    // it is inverted, so the disc reads 255.
    assets_.Put("hole.png", effecttest::GreyPng(20, 20, [](int x, int y) {
                    return (x - 10) * (x - 10) + (y - 10) * (y - 10) <= 64 ? 0 : 255;
                }));
    image_.Effect()->Mask()->SetFileName("hole.png");
    image_.Load(assets_.Loader());
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case c : {Case{10, 10, true}, Case{10, 3, true}, Case{10, 1, false}, Case{1, 1, false},
                         Case{18, 10, true}, Case{19, 10, false}}) {
        EXPECT_EQ(image_.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
    image_.SetMaskShape(false);
    EXPECT_TRUE(image_.HitTest(1, 1));
}

// A 40x40 control over a 20x20 mask misses wherever the mask does not reach, such as (30,30). A
// mask that failed to load makes no point hit, checked on a 3-pixel grid.
TEST_F(EffectImageTest, MaskShapeBeyondTheMaskOrWithAFailedMaskIsNeverHit) {
    image_.SetBounds(0, 0, 40, 40);
    image_.SetMaskShape(true);
    image_.Effect()->Mask()->SetAlpha(1);  // stored as in the file: the disc reads 255
    image_.Effect()->Mask()->SetFileName("disc.png");
    image_.Load(assets_.Loader());
    EXPECT_TRUE(image_.HitTest(10, 10));
    EXPECT_FALSE(image_.HitTest(20, 10)) << "the mask's right edge reads empty";
    EXPECT_FALSE(image_.HitTest(30, 30));

    TiEffectImage broken;
    broken.SetBounds(0, 0, 20, 20);
    broken.SetMaskShape(true);
    broken.Effect()->Mask()->SetFileName("missing.png");
    broken.Load(assets_.Loader());
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3) EXPECT_FALSE(broken.HitTest(x, y)) << x << "," << y;
}

// An auto flag sizes the control to the loaded picture only when the flag is set. Setting
// AutoHeight after the load applies both flags, giving 400x30.
TEST_F(EffectImageTest, AutoSizeAppliesOnlyToALoadedPicture) {
    image_.Effect()->Bitmap()->SetFileName("wide.png");
    image_.SetAutoWidth(true);
    EXPECT_EQ(image_.Width(), 20) << "nothing loaded yet";
    image_.Load(assets_.Loader());
    EXPECT_EQ(image_.Width(), 20) << "loading later does not re-apply it";
    image_.SetAutoHeight(true);
    EXPECT_EQ(image_.Width(), 400);
    EXPECT_EQ(image_.Height(), 30);
}

TEST_F(EffectImageTest, AScrolledPictureStaysCoveringAndStartsOverWhenShown) {
    image_.SetBounds(0, 0, 100, 30);
    image_.Effect()->Bitmap()->SetFileName("wide.png");
    image_.SetScrollBitmap(true);
    image_.Load(assets_.Loader());
    ASSERT_TRUE(image_.CanScroll());

    // ScrollBy writes back in dx how far the picture really moved. The offset stays between 0 and
    // 100 − 400 = −300, so the picture always covers the control.
    int dx = 50, dy = 0;
    image_.ScrollBy(dx, dy, slOutside);
    EXPECT_EQ(dx, 0) << "never right of its start";
    dx = -500;
    image_.ScrollBy(dx, dy, slOutside);
    EXPECT_EQ(dx, -300);
    EXPECT_EQ(image_.ScrollX(), -300);
    dx = -1;
    image_.ScrollBy(dx, dy, slOutside);
    EXPECT_EQ(image_.ScrollX(), -300);

    image_.Showing();
    EXPECT_EQ(image_.ScrollX(), 0);
    image_.SetScrollX(-40);
    EXPECT_EQ(image_.Effect()->Bitmap()->OffsetX(), -40);
    EXPECT_EQ(image_.Effect()->Mask()->OffsetX(), 0) << "only the picture scrolls";
}

// With LoadCache, Unload keeps the picture and the next Load reuses the same object. A changed
// file name still reloads before painting, so pixel (1,1) turns blue. Without LoadCache, Unload
// drops the picture.
TEST_F(EffectImageTest, LoadCacheKeepsThePictureButANewFileNameStillShows) {
    image_.SetLoadCache(true);
    image_.Effect()->Bitmap()->SetFileName("red.png");
    image_.Load(assets_.Loader());
    const TiBitmap24* first = image_.Effect()->Bitmap()->Picture24();
    ASSERT_NE(first, nullptr);

    image_.Unload();
    EXPECT_TRUE(image_.Loaded());
    image_.Load(assets_.Loader());
    EXPECT_EQ(image_.Effect()->Bitmap()->Picture24(), first) << "not loaded a second time";

    TiBitmap24 target;
    effecttest::PaintBackground(target, 20, 20);
    // The picture reloads itself, whatever LoadCache says (from disk here:
    // the image lies on no pages host).
    image_.Effect()->Bitmap()->SetFileName(assets_.PathOf("blue.png"));
    image_.Paint(target);
    EXPECT_EQ(effecttest::PixelAt(target, 1, 1), (Bgr{255, 0, 0}));

    TiEffectImage plain;
    plain.Effect()->Bitmap()->SetFileName("red.png");
    plain.Load(assets_.Loader());
    plain.Unload();
    EXPECT_FALSE(plain.Loaded());
    EXPECT_EQ(plain.Effect()->Bitmap()->Picture24(), nullptr);
}

}  // namespace
