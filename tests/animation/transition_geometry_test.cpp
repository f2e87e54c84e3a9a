// Where the directional styles put the two pictures at chosen steps, in
// both forms. Pictures are 8 x 6 and Steps is 4, so fractions of both
// extents land on halves (rounded to even) as well as on whole pixels.
#include <gtest/gtest.h>

#include "animation/transition_cover_twice.h"
#include "animation/transition_eject.h"
#include "animation/transition_hide.h"
#include "animation/transition_lines.h"
#include "animation/transition_push.h"
#include "transition_test_support.h"

namespace {

using namespace transition_test;

constexpr int kWidth = 8;
constexpr int kHeight = 6;

bool Vertical(TiDirection d) { return d == idTop || d == idBottom; }

struct Pictures {
    std::unique_ptr<TiBitmap24> old = MarkedPicture(kOldId, kWidth, kHeight);
    std::unique_ptr<TiBitmap24> fresh = MarkedPicture(kNewId, kWidth, kHeight);
};

std::unique_ptr<TiTransitionPush> Make(TiTransitionStyle style, TiDirection direction, int size = 0) {
    std::unique_ptr<TiTransitionPush> t;
    if (style == tsPush) t = std::make_unique<TiTransitionPush>();
    if (style == tsEject) t = std::make_unique<TiTransitionEject>();
    if (style == tsHide) t = std::make_unique<TiTransitionHide>();
    if (style == tsLines) {
        auto lines = std::make_unique<TiTransitionLines>();
        lines->Size = size;
        t = std::move(lines);
    }
    t->Direction = direction;
    t->SetSteps(4);
    return t;
}

// The window form into a window exactly as large as the pictures.
std::string PaintWindow(TiTransition& t, int step, TiDirection direction) {
    Pictures p;
    t.OldPicture = p.old.get();
    t.NewPicture = p.fresh.get();
    t.SetStep(step);
    auto window = FilledPicture(kWidth, kHeight, kBackground);
    platform::DeviceContext dc{window.get(), 0, 0, window->Bounds()};
    t.PaintToWindow(dc);
    return Line(*window, window->Bounds(), Vertical(direction));
}

// The bitmap form into the rectangle (2, 2, 8, 6) of a larger target that
// clips to it, as a slide show's page does; nothing may leak outside.
std::string PaintBitmap(TiTransition& t, int step, TiDirection direction) {
    Pictures p;
    t.OldPicture = p.old.get();
    t.NewPicture = p.fresh.get();
    t.SetStep(step);
    auto target = FilledPicture(kWidth + 4, kHeight + 4, kBackground);
    const TiRect area{2, 2, kWidth, kHeight};
    target->SetClipRect(area);
    t.PaintInto(*target, area);
    if (!UntouchedOutside(*target, area)) return "drawn outside the rectangle";
    return Line(*target, area, Vertical(direction));
}

struct Case {
    TiTransitionStyle style;
    TiDirection direction;
    int step;
    const char* expected;
};

TEST(TransitionGeometry, WindowFormOfPushEjectAndHide) {
    const Case cases[] = {
        {tsPush, idLeft, 1, "n6 n7 o0 o1 o2 o3 o4 o5"},
        {tsPush, idRight, 1, "o2 o3 o4 o5 o6 o7 n0 n1"},
        {tsPush, idTop, 1, "n4 n5 o0 o1 o2 o3"},  // 6 * 3 / 4 = 4.5 -> 4
        {tsPush, idBottom, 3, "o4 o5 n0 n1 n2 n3"},
        {tsPush, idLeft, 0, "o0 o1 o2 o3 o4 o5 o6 o7"},
        {tsPush, idLeft, 4, "n0 n1 n2 n3 n4 n5 n6 n7"},
        // Eject draws only the new picture; the window keeps the rest.
        {tsEject, idLeft, 1, "n6 n7 . . . . . ."},
        {tsEject, idRight, 1, ". . . . . . n0 n1"},
        {tsEject, idTop, 2, "n3 n4 n5 . . ."},
        {tsEject, idBottom, 1, ". . . . n0 n1"},  // 1.5 -> 2
        {tsHide, idLeft, 1, "o2 o3 o4 o5 o6 o7 n6 n7"},
        {tsHide, idRight, 1, "n0 n1 o0 o1 o2 o3 o4 o5"},
        {tsHide, idTop, 3, "o4 o5 n2 n3 n4 n5"},
        {tsHide, idBottom, 1, "n0 n1 o0 o1 o2 o3"},
    };
    for (const Case& c : cases) {
        auto t = Make(c.style, c.direction);
        EXPECT_EQ(PaintWindow(*t, c.step, c.direction), c.expected) << "style " << c.style << " direction " << c.direction
                                                       << " step " << c.step;
    }
}

TEST(TransitionGeometry, BitmapFormOfPushEjectAndHide) {
    const Case cases[] = {
        {tsPush, idLeft, 1, "n6 n7 o0 o1 o2 o3 o4 o5"},
        {tsPush, idTop, 3, "n2 n3 n4 n5 o0 o1"},
        {tsPush, idRight, 1, "o2 o3 o4 o5 o6 o7 n0 n1"},
        {tsPush, idBottom, 2, "o3 o4 o5 n0 n1 n2"},
        // The slide show's eject brings the new picture in from the far side.
        {tsEject, idLeft, 1, "o0 o1 o2 o3 o4 o5 n0 n1"},
        {tsEject, idRight, 1, "n6 n7 o2 o3 o4 o5 o6 o7"},
        {tsEject, idTop, 1, "o0 o1 o2 o3 n0 n1"},
        {tsEject, idBottom, 3, "n2 n3 n4 n5 o4 o5"},
        {tsHide, idLeft, 1, "o2 o3 o4 o5 o6 o7 n6 n7"},
        {tsHide, idRight, 1, "n0 n1 o0 o1 o2 o3 o4 o5"},
        {tsHide, idTop, 1, "o2 o3 o4 o5 n4 n5"},
        {tsHide, idBottom, 2, "n0 n1 n2 o0 o1 o2"},
    };
    for (const Case& c : cases) {
        auto t = Make(c.style, c.direction);
        EXPECT_EQ(PaintBitmap(*t, c.step, c.direction), c.expected)
            << "style " << c.style << " direction " << c.direction << " step " << c.step;
    }
}

TEST(TransitionGeometry, PushOnPageSizedPicturesRoundsHalvesToEven) {
    // 800-pixel pages, 20 steps, step 10: old columns 0..399 at x 400, new
    // columns 400..799 at x 0.
    auto old = NoisePicture(800, 2, 1);
    auto fresh = NoisePicture(800, 2, 2);
    TiTransitionPush push;
    push.Direction = idLeft;
    push.SetSteps(20);
    push.OldPicture = old.get();
    push.NewPicture = fresh.get();
    push.SetStep(10);
    auto window = FilledPicture(800, 2, kBackground);
    platform::DeviceContext dc{window.get(), 0, 0, window->Bounds()};
    push.PaintToWindow(dc);
    auto expected = FilledPicture(800, 2, kBackground);
    old->CopyRect(TiRect{0, 0, 400, 2}, 400, 0, *expected);
    fresh->CopyRect(TiRect{400, 0, 400, 2}, 0, 0, *expected);
    EXPECT_TRUE(SamePixels(*window, *expected));

    // Width 5, 2 steps, step 1: c = R(2.5) = 2.
    auto narrowOld = MarkedPicture(kOldId, 5, 1);
    auto narrowNew = MarkedPicture(kNewId, 5, 1);
    push.Direction = idRight;
    push.SetSteps(2);
    push.OldPicture = narrowOld.get();
    push.NewPicture = narrowNew.get();
    push.SetStep(1);
    auto narrow = FilledPicture(5, 1, kBackground);
    platform::DeviceContext narrowDc{narrow.get(), 0, 0, narrow->Bounds()};
    push.PaintToWindow(narrowDc);
    EXPECT_EQ(Line(*narrow, narrow->Bounds(), false), "o2 o3 o4 n0 n1");
}

TEST(TransitionGeometry, WindowFormDrawsAtTheOriginInsideTheRepaintedArea) {
    Pictures p;
    TiTransitionPush push;
    push.Direction = idLeft;
    push.SetSteps(4);
    push.OldPicture = p.old.get();
    push.NewPicture = p.fresh.get();
    push.SetStep(1);
    // The control lies at (3, 2) of the window; only its columns 4..7
    // (window x 7..10) are being repainted.
    auto window = FilledPicture(14, 10, kBackground);
    platform::DeviceContext dc{window.get(), 3, 2, TiRect{7, 0, 4, 10}};
    push.PaintToWindow(dc);
    EXPECT_TRUE(UntouchedOutside(*window, TiRect{7, 2, 4, 6}));
    EXPECT_EQ(Line(*window, TiRect{7, 2, 4, 6}, false), "o2 o3 o4 o5");
}

TEST(TransitionGeometry, MissingPicturesAndStepsOutOfRange) {
    Pictures p;
    auto window = FilledPicture(kWidth, kHeight, kBackground);
    platform::DeviceContext dc{window.get(), 0, 0, window->Bounds()};
    // The window forms of push, eject and hide need both pictures.
    for (TiTransitionStyle style : {tsPush, tsEject, tsHide}) {
        auto t = Make(style, idLeft);
        t->SetStep(2);
        t->NewPicture = p.fresh.get();
        t->PaintToWindow(dc);
        EXPECT_EQ(Line(*window, window->Bounds(), false), ". . . . . . . .") << "style " << style;
    }
    // The bitmap form of push draws the picture it has.
    auto push = Make(tsPush, idLeft);
    push->NewPicture = p.fresh.get();
    push->SetStep(2);
    auto target = FilledPicture(kWidth, kHeight, kBackground);
    push->PaintInto(*target, target->Bounds());
    EXPECT_EQ(Line(*target, target->Bounds(), false), "n4 n5 n6 n7 . . . .");
    // A step past the end is brought back to Steps before drawing.
    push->OldPicture = p.old.get();
    push->SetStep(9);
    push->PaintInto(*target, target->Bounds());
    EXPECT_EQ(push->Step(), 4);
    EXPECT_EQ(Line(*target, target->Bounds(), false), "n0 n1 n2 n3 n4 n5 n6 n7");
    push->SetStep(-3);
    push->PaintInto(*target, target->Bounds());
    EXPECT_EQ(push->Step(), 0);
}

TEST(TransitionGeometry, LinesWindowFormDrawsOnlyWhatEachStepAdds) {
    // Two strips: pitch 4 columns (3 rows for idTop); three slices per step,
    // the last one past the edge.
    const Case cases[] = {
        {tsLines, idLeft, 1, "n0 . . . n4 . . ."},
        {tsLines, idLeft, 2, ". n1 . . . n5 . ."},
        {tsLines, idRight, 1, ". . . n3 . . . n7"},
        {tsLines, idRight, 4, "n0 . . . n4 . . ."},
        {tsLines, idTop, 2, ". n1 . . n4 ."},  // c = R(0.75) = 1, d = R(1.5) - 1 = 1
        // Step 0 adds nothing: the old page stays whole until the first tick.
        {tsLines, idLeft, 0, ". . . . . . . ."},
        {tsLines, idRight, 0, ". . . . . . . ."},
    };
    for (const Case& c : cases) {
        auto t = Make(c.style, c.direction, 2);
        EXPECT_EQ(PaintWindow(*t, c.step, c.direction), c.expected) << "direction " << c.direction << " step " << c.step;
    }
    // Painting steps 1..Steps into one window builds the whole new picture,
    // the remainder after the last full strip included (3 strips of 2).
    for (TiDirection direction : {idLeft, idTop, idRight, idBottom}) {
        Pictures p;
        auto t = Make(tsLines, direction, 3);
        t->OldPicture = p.old.get();
        t->NewPicture = p.fresh.get();
        auto window = FilledPicture(kWidth, kHeight, kBackground);
        platform::DeviceContext dc{window.get(), 0, 0, window->Bounds()};
        for (int step = 1; step <= 4; ++step) {
            t->SetStep(step);
            t->PaintToWindow(dc);
        }
        EXPECT_TRUE(SamePixels(*window, *p.fresh)) << "direction " << direction;
    }
}

TEST(TransitionGeometry, LinesBitmapFormFillsStripsAtAPitchOfSizePixels) {
    // Pitch 3 pixels; k = R(1 * 3 / 4) = 1 new column (row) per strip.
    const Case cases[] = {
        {tsLines, idLeft, 1, "n0 o1 o2 n3 o4 o5 n6 o7"},
        {tsLines, idRight, 1, "o0 n1 o2 o3 n4 o5 o6 n7"},
        {tsLines, idTop, 1, "n0 o1 o2 n3 o4 o5"},
        {tsLines, idBottom, 1, "o0 o1 n2 o3 o4 n5"},
        {tsLines, idLeft, 2, "n0 n1 o2 n3 n4 o5 n6 n7"},  // k = R(1.5) = 2
        {tsLines, idLeft, 4, "n0 n1 n2 n3 n4 n5 n6 n7"},
    };
    for (const Case& c : cases) {
        auto t = Make(c.style, c.direction, 3);
        EXPECT_EQ(PaintBitmap(*t, c.step, c.direction), c.expected)
            << "direction " << c.direction << " step " << c.step;
    }
}

TEST(TransitionGeometry, CoverTwiceBandGoesOutOverTheOldPictureAndBackOverTheNew) {
    const Case cases[] = {
        {tsCoverTwice, idLeft, 1, ". . . . # o5 o6 o7"},
        {tsCoverTwice, idLeft, 2, ". . . . . . . #"},  // middle: new picture, band inside the far edge
        {tsCoverTwice, idLeft, 3, ". . . . # n5 n6 n7"},
        {tsCoverTwice, idLeft, 4, "n0 n1 n2 n3 n4 n5 n6 n7"},  // no band at the end
        {tsCoverTwice, idRight, 1, "o0 o1 o2 # . . . ."},
        {tsCoverTwice, idRight, 2, "# . . . . . . ."},
        {tsCoverTwice, idRight, 3, "n0 n1 n2 # . . . ."},
        {tsCoverTwice, idTop, 1, ". . . # o4 o5"},
        {tsCoverTwice, idBottom, 3, "n0 n1 # . . ."},
    };
    for (const Case& c : cases) {
        TiTransitionCoverTwice t;
        t.Direction = c.direction;
        t.Color = kBand;
        t.SetSteps(4);
        EXPECT_EQ(PaintBitmap(t, c.step, c.direction), c.expected) << "direction " << c.direction << " step " << c.step;
    }
    // The window form draws nothing.
    TiTransitionCoverTwice t;
    EXPECT_EQ(PaintWindow(t, 1, idLeft), ". . . . . . . .");
}

TEST(TransitionGeometry, CoverTwiceRepaintsWhatTheBandSweeps) {
    struct Case {
        TiDirection direction;
        int steps;
        int hostWidth;
        std::vector<int> writes;
        const char* regions;
    };
    const Case cases[] = {
        // Out, into the middle (band inside the far edge), back; a repeated
        // write does nothing and one past the end is clamped to Steps.
        {idLeft, 4, 8, {1, 2, 3, 3, 9}, "(0,0,5,6)(4,0,5,6)(4,0,5,6)(0,0,5,6)"},
        // A move across the turn reaches the far side (E = 8).
        {idLeft, 5, 8, {1, 4}, "(0,0,4,6)(3,0,6,6)"},
        {idRight, 5, 8, {1, 4}, "(4,0,4,6)(-1,0,6,6)"},
        {idRight, 4, 8, {1, 2}, "(3,0,5,6)(-1,0,5,6)"},
        // idLeft measures against a narrower host: E = 6.
        {idLeft, 4, 6, {1}, "(0,0,4,6)"},
        {idTop, 4, 8, {1}, "(0,0,8,4)"},
    };
    for (const Case& c : cases) {
        Pictures p;
        RecordingHost host(nullptr, c.hostWidth, kHeight);
        TiTransitionCoverTwice t;
        t.Direction = c.direction;
        t.SetSteps(c.steps);
        t.Host = &host;
        t.OldPicture = p.old.get();
        t.NewPicture = p.fresh.get();
        for (int step : c.writes) t.SetStep(step);
        EXPECT_EQ(Texts(host.regions), c.regions) << "direction " << c.direction << " steps " << c.steps;
        EXPECT_EQ(t.Step(), std::min(c.writes.back(), c.steps));
    }
}

}  // namespace
