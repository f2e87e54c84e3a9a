// The cross-fade and the fade through a colour: the weights per step
// checked against DrawAlpha and FillAlpha themselves, in both forms, and
// what the window form does with a missing picture or unequal sizes.
#include <gtest/gtest.h>

#include "animation/transition_alpha.h"
#include "animation/transition_color.h"
#include "transition_test_support.h"

namespace {

using namespace transition_test;

constexpr int kWidth = 13;  // an odd width leaves row padding
constexpr int kHeight = 5;
constexpr TColor kFade = 0x3050F0;

struct Fixture {
    std::unique_ptr<TiBitmap24> old = NoisePicture(kWidth, kHeight, 11);
    std::unique_ptr<TiBitmap24> fresh = NoisePicture(kWidth, kHeight, 12);
    std::unique_ptr<TiBitmap24> window = NoisePicture(kWidth, kHeight, 13);  // what the window showed
};

std::unique_ptr<TiBitmap24> PaintWindow(TiTransition& t, const TiBitmap24& shown) {
    auto window = std::make_unique<TiBitmap24>();
    shown.CloneTo(*window);
    platform::DeviceContext dc{window.get(), 0, 0, window->Bounds()};
    t.PaintToWindow(dc);
    return window;
}

std::unique_ptr<TiBitmap24> PaintBitmap(TiTransition& t, const TiBitmap24& shown) {
    auto target = std::make_unique<TiBitmap24>();
    shown.CloneTo(*target);
    t.PaintInto(*target, target->Bounds());
    return target;
}

TEST(TransitionBlend, AlphaWeightsOfTheNewPictureFallFrom255To0) {
    Fixture f;
    TiTransitionAlpha alpha;
    alpha.SetSteps(5);
    alpha.OldPicture = f.old.get();
    alpha.NewPicture = f.fresh.get();
    const int weights[] = {255, 204, 153, 102, 51, 0};
    for (int step = 0; step <= 5; ++step) {
        alpha.SetStep(step);
        auto expected = std::make_unique<TiBitmap24>();
        f.old->CloneTo(*expected);
        expected->DrawAlpha(*f.fresh, static_cast<uint8_t>(weights[step]), 0, 0);
        EXPECT_TRUE(SamePixels(*PaintBitmap(alpha, *f.window), *expected)) << "bitmap form, step " << step;
        EXPECT_TRUE(SamePixels(*PaintWindow(alpha, *f.window), *expected)) << "window form, step " << step;
    }
}

TEST(TransitionBlend, AlphaWithOnePictureBlendsOverWhatIsShown) {
    Fixture f;
    TiTransitionAlpha alpha;
    alpha.SetSteps(5);
    alpha.SetStep(2);
    // The old picture alone fades out (weight 102 = 2 * 255 div 5).
    alpha.OldPicture = f.old.get();
    auto fadingOut = std::make_unique<TiBitmap24>();
    f.window->CloneTo(*fadingOut);
    fadingOut->DrawAlpha(*f.old, 102, 0, 0);
    EXPECT_TRUE(SamePixels(*PaintBitmap(alpha, *f.window), *fadingOut));
    // The new picture alone fades in (weight 153), in both forms over what
    // the window or the target holds.
    alpha.OldPicture = nullptr;
    alpha.NewPicture = f.fresh.get();
    auto fadingIn = std::make_unique<TiBitmap24>();
    f.window->CloneTo(*fadingIn);
    fadingIn->DrawAlpha(*f.fresh, 153, 0, 0);
    EXPECT_TRUE(SamePixels(*PaintBitmap(alpha, *f.window), *fadingIn));
    EXPECT_TRUE(SamePixels(*PaintWindow(alpha, *f.window), *fadingIn));
    // No picture: nothing is drawn.
    alpha.NewPicture = nullptr;
    EXPECT_TRUE(SamePixels(*PaintWindow(alpha, *f.window), *f.window));
    EXPECT_TRUE(SamePixels(*PaintBitmap(alpha, *f.window), *f.window));
}

TEST(TransitionBlend, AlphaWindowFormKeepsTheWindowWhereNeitherPictureReaches) {
    // Old 13 x 3 and new 6 x 5: the blend covers the larger size in each
    // direction, and the corner neither picture covers shows the window.
    Fixture f;
    auto old = NoisePicture(kWidth, 3, 21);
    auto fresh = NoisePicture(6, kHeight, 22);
    TiTransitionAlpha alpha;
    alpha.SetSteps(5);
    alpha.OldPicture = old.get();
    alpha.NewPicture = fresh.get();
    alpha.SetStep(1);
    auto expected = std::make_unique<TiBitmap24>();
    f.window->CloneTo(*expected);
    old->CopyTo(*expected, 0, 0);
    expected->DrawAlpha(*fresh, 204, 0, 0);
    EXPECT_TRUE(SamePixels(*PaintWindow(alpha, *f.window), *expected));
}

TEST(TransitionBlend, ColorCoversTheOldPictureThenUncoversTheNewOne) {
    Fixture f;
    struct Case {
        int steps;
        int step;
        bool showsNew;
        int weight;
    };
    const Case cases[] = {
        {5, 0, false, 255}, {5, 1, false, 153}, {5, 2, false, 51},  // never solid with odd Steps
        {5, 3, true, 51},   {5, 4, true, 153},  {5, 5, true, 255},
        {4, 1, false, 128}, {4, 2, true, 0},  // solid at the middle of an even Steps
    };
    for (const Case& c : cases) {
        TiTransitionColor color;
        color.Color = kFade;
        color.SetSteps(c.steps);
        color.OldPicture = f.old.get();
        color.NewPicture = f.fresh.get();
        color.SetStep(c.step);
        EXPECT_EQ(color.ColorWeight(), c.weight) << c.step << " of " << c.steps;
        auto expected = std::make_unique<TiBitmap24>();
        (c.showsNew ? f.fresh : f.old)->CloneTo(*expected);
        expected->FillAlpha(kFade, static_cast<uint8_t>(c.weight));
        EXPECT_TRUE(SamePixels(*PaintBitmap(color, *f.window), *expected)) << c.step << " of " << c.steps;
        EXPECT_TRUE(SamePixels(*PaintWindow(color, *f.window), *expected)) << c.step << " of " << c.steps;
    }
}

TEST(TransitionBlend, ColorWindowFormWithOnePicture) {
    Fixture f;
    TiTransitionColor color;
    color.Color = kFade;
    color.SetSteps(5);
    color.SetStep(2);
    // The old picture alone goes into the colour: weight 255 - 102.
    color.OldPicture = f.old.get();
    auto covered = std::make_unique<TiBitmap24>();
    f.old->CloneTo(*covered);
    covered->FillAlpha(kFade, 153);
    EXPECT_TRUE(SamePixels(*PaintWindow(color, *f.window), *covered));
    // The new picture alone comes out of it: weight 102.
    color.OldPicture = nullptr;
    color.NewPicture = f.fresh.get();
    auto uncovered = std::make_unique<TiBitmap24>();
    f.fresh->CloneTo(*uncovered);
    uncovered->FillAlpha(kFade, 102);
    EXPECT_TRUE(SamePixels(*PaintWindow(color, *f.window), *uncovered));
    // The bitmap form needs both.
    EXPECT_TRUE(SamePixels(*PaintBitmap(color, *f.window), *f.window));
}

}  // namespace
