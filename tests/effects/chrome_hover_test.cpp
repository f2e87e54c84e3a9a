// The chrome's hover pulse, stepped by the director's timer on the manual
// clock: when its rule runs, what each step repaints, and the display
// colours it paints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/timer.h"
#include "effects/chrome.h"
#include "effects/chrome_hover.h"
#include "pixel/image_decode.h"
#include "pixel/effect_test_support.h"
#include "support/headless_scene.h"

namespace {

using effecttest::Bgr;

constexpr int kW = 8, kH = 4;

class ChromeHoverTest : public ::testing::Test, protected HeadlessScene {
protected:
    ChromeHoverTest() : HeadlessScene(40, 20) {
        director_->SetInterval(25);
        page_ = AddPage();
        chrome_ = new TiChrome(&form_);
        chrome_->SetParent(page_);
        chrome_->SetBounds(0, 0, kW, kH);
        // Three channels side by side (x 0..1, 2..3, 4..5); x 6..7 is none.
        assets_.Put("k.png", effecttest::ColourPng(kW, kH, [](int, int) { return Bgr{200, 200, 200}; }));
        assets_.Put("m.png", effecttest::GreyPng(kW, 3 * kH, [](int x, int y) { return x / 2 == y / kH ? 255 : 0; }));
        chrome_->SetBitmapFileName("k.png");
        chrome_->SetChannelFileName("m.png");
        chrome_->SetHoverEnabled(true);
        chrome_->Load(assets_.Loader());
        for (int c = 0; c < 3; ++c) chrome_->SetChannelColor(c, RGBColor(40, 40, 40));
    }

    void MoveTo(int x) {
        platform::MouseMessage m;
        m.x = x;
        m.y = 1;
        chrome_->MouseMoved(m);
    }
    std::vector<double> Amounts(int channel, int ticks) {
        std::vector<double> amounts;
        for (int i = 0; i < ticks; ++i) {
            ClockTick();
            amounts.push_back(std::round(chrome_->Highlight(channel) * 10000) / 10000);
        }
        return amounts;
    }
    void ClearDirt() { page_->Compose(); }

    TiPage* page_;
    TiChrome* chrome_;
    effecttest::Assets assets_;
};

// A still chrome keeps no rule in the director, so the director can sleep;
// a lit channel brings the rule back at once.
TEST_F(ChromeHoverTest, TheRuleLeavesOnceEveryChannelRestsAndALitChannelBringsItBack) {
    chrome_->Shown();
    chrome_->Shown();
    ASSERT_EQ(director_->RuleCount(), 1);
    ClockTick();
    EXPECT_EQ(director_->RuleCount(), 0) << "nothing pulses: it leaves at its first tick";
    EXPECT_FALSE(director_->Awake());
    MoveTo(7);  // over no channel
    EXPECT_EQ(director_->RuleCount(), 0);

    MoveTo(3);
    ASSERT_EQ(director_->RuleCount(), 1);
    EXPECT_EQ(director_->Rule(0), chrome_->Rule());
    EXPECT_TRUE(director_->Awake());
    MoveTo(1);  // another channel: still the one rule
    EXPECT_EQ(director_->RuleCount(), 1);
    chrome_->MouseLeft();
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_NE(chrome_->Rule(), nullptr) << "fading, tick " << tick;
        ClockTick();
    }
    EXPECT_FALSE(chrome_->Pulsing());
    EXPECT_EQ(chrome_->Rule(), nullptr) << "at rest the rule has left";
    EXPECT_FALSE(director_->Awake());

    // Hidden, the host takes the rule out; a pulse asked for then waits
    // until the chrome is shown again.
    MoveTo(3);
    chrome_->Hiding();
    director_->RemoveRulesFor(chrome_);
    EXPECT_EQ(chrome_->Rule(), nullptr);
    MoveTo(1);
    EXPECT_EQ(director_->RuleCount(), 0);
    chrome_->Shown();
    EXPECT_EQ(director_->RuleCount(), 1);
    delete chrome_;  // a destroyed chrome leaves the director
    EXPECT_EQ(director_->RuleCount(), 0);
}

// The settling tick of a shown chrome leaves the frame to its first paint
// (a house that slides in later decodes then, not before the first frame):
// a damaged picture raises from the paint, the first use that decodes it.
TEST_F(ChromeHoverTest, TheSettlingTickDecodesNothing) {
    assets_.Put("damaged.png", {1, 2, 3, 4, 5});
    auto* chrome = new TiChrome(&form_);
    chrome->SetParent(page_);
    chrome->SetBounds(0, 0, kW, kH);
    chrome->SetBitmapFileName("damaged.png");
    chrome->SetChannelFileName("m.png");
    chrome->Load(assets_.Loader());
    chrome->SetChannelColor(2, RGBColor(40, 40, 40));
    chrome->Shown();
    ASSERT_EQ(director_->RuleCount(), 1);
    EXPECT_NO_THROW(ClockTick());
    EXPECT_EQ(director_->RuleCount(), 0);
    TiBitmap24 target;
    target.SetSize(kW, kH);
    EXPECT_THROW(chrome->Paint(target), TiDecodeError);
}

TEST_F(ChromeHoverTest, AHoveredChannelPulsesWithAPeriodOf12Ticks) {
    chrome_->Shown();
    MoveTo(3);
    EXPECT_EQ(chrome_->HoverChannel(), 1);
    EXPECT_EQ(chrome_->HoverState(1), 1);
    EXPECT_DOUBLE_EQ(chrome_->Highlight(1), 0.4);
    const std::vector<double> cycle{0.25, 0.1667, 0.0833, 0, -0.0833, -0.1667, -0.25,
                                    -0.1667, -0.0833, 0, 0.0833, 0.1667};
    EXPECT_EQ(Amounts(1, 12), cycle);
    EXPECT_EQ(Amounts(1, 12), cycle) << "states 2..13 repeat";
    EXPECT_EQ(chrome_->Highlight(0), 0);

    // The painted colour follows: 0.25 on a dark grey lightens it by 32.
    ClockTick();
    TiBitmap24 target;
    effecttest::PaintBackground(target, kW, kH);
    chrome_->Paint(target);
    EXPECT_EQ(chrome_->DisplayColors()[1], RGBColor(72, 72, 72));
    EXPECT_EQ(chrome_->DisplayColors()[0], RGBColor(40, 40, 40));
    EXPECT_EQ(effecttest::PixelAt(target, 3, 1), (Bgr{56, 56, 56}));  // 200 x 72: (199 x 72) >> 8
}

TEST_F(ChromeHoverTest, LeavingFadesBackToRest) {
    chrome_->Shown();
    MoveTo(0);
    chrome_->MouseLeft();  // at once, in state 1
    EXPECT_EQ(chrome_->HoverChannel(), -1);
    EXPECT_EQ(chrome_->HoverState(0), -7);
    EXPECT_EQ(Amounts(0, 4), (std::vector<double>{0.25, 0.1667, 0.0833, 0}));
    EXPECT_EQ(chrome_->HoverState(0), 0);
    EXPECT_EQ(chrome_->Rule(), nullptr);

    // Moving from one channel to another fades the first and lights the
    // second; over no channel nothing new lights up.
    MoveTo(0);
    Amounts(0, 6);  // state 7, amount -0.25
    MoveTo(5);
    EXPECT_EQ(chrome_->HoverState(0), -2);
    EXPECT_EQ(chrome_->HoverState(2), 1);
    EXPECT_EQ(Amounts(0, 2), (std::vector<double>{-0.0833, 0}));
    MoveTo(7);
    EXPECT_EQ(chrome_->HoverChannel(), -1);
    EXPECT_LT(chrome_->HoverState(2), 0);
    ClearDirt();
    ClockTick();
    EXPECT_GT(page_->Dirty().Count(), 0) << "a fading channel repaints";
}

// Each step repaints only the bounds of the channels whose colour moved,
// and what the page then holds is exactly what a paint of the whole
// picture gives. The channels are irregular, overlap one another and the
// chrome stands off the page's corner.
class ChromePulseRepaintTest : public ::testing::Test, protected HeadlessScene {
protected:
    static constexpr int kPicW = 23, kPicH = 11, kLeft = 5, kTop = 3;

    ChromePulseRepaintTest() : HeadlessScene(40, 20) {
        page_ = AddPage();
        page_->SetColor(RGBColor(10, 200, 30));
        chrome_ = new TiChrome(&form_);
        chrome_->SetParent(page_);
        chrome_->SetBounds(kLeft, kTop, kPicW, kPicH);
        assets_.Put("k.png", effecttest::ColourPng(kPicW, kPicH, [](int x, int y) {
                        return Bgr{(x * 37 + y * 11) % 256, 90 + x * 5, 250 - y * 13};
                    }));
        assets_.Put("m.png", effecttest::GreyPng(kPicW, 3 * kPicH, [](int x, int row) {
                        const int channel = row / kPicH, y = row % kPicH;
                        switch (channel) {
                        case 0: return std::abs(x - 2 * y) < 3 ? 255 : 0;                // a slanted band
                        case 1: return (x - 14) * (x - 14) + (y - 5) * (y - 5) < 16 ? 180 : 0;  // a disc
                        default: return x > 8 && y > 6 ? (x * 13 + y * 29) % 256 : 0;  // uneven, overlapping
                        }
                    }));
        chrome_->SetBitmapFileName("k.png");
        chrome_->SetChannelFileName("m.png");
        chrome_->SetHoverEnabled(true);
        chrome_->Load(assets_.Loader());
        chrome_->SetChannelColor(0, RGBColor(40, 40, 40));
        chrome_->SetChannelColor(1, RGBColor(200, 60, 20));
        chrome_->SetChannelColor(2, RGBColor(90, 160, 230));
        page_->InvalidateAll();
        page_->Compose();
    }

    std::vector<uint8_t> Composed() const {
        const TiBitmap24& b = *page_->Buffer();
        return {b.Bits(), b.Bits() + b.ImageSize()};
    }
    static int64_t AreaOf(const TiRects& rects) {
        int64_t area = 0;
        for (const TiRect& r : rects) area += int64_t{r.Width} * r.Height;
        return area;
    }
    std::vector<double> Highlights() const {
        return {chrome_->Highlight(0), chrome_->Highlight(1), chrome_->Highlight(2)};
    }
    void MoveTo(int x, int y) {
        platform::MouseMessage m;
        m.x = x;
        m.y = y;
        chrome_->MouseMoved(m);
    }
    // After a step: the page is dirty exactly over the bounds of the
    // channels whose highlight moved, and composing just that leaves the
    // page as a paint of the whole of it does.
    void CheckStep(const std::string& what, const std::vector<double>& before) {
        SCOPED_TRACE(what);
        TiRects moving;
        for (int c = 0; c < 3; ++c)
            if (chrome_->Highlight(c) != before[static_cast<size_t>(c)])
                moving.Include(RectOffset(chrome_->ChannelBounds(c), kLeft, kTop));
        EXPECT_EQ(AreaOf(page_->Dirty()), AreaOf(moving));
        for (const TiRect& r : page_->Dirty()) {
            TiRects outside;
            outside.Add(r);
            for (const TiRect& m : moving) outside.Exclude(m);
            EXPECT_EQ(outside.Count(), 0) << "dirty beyond the moving channels";
        }
        page_->Compose();
        const std::vector<uint8_t> by_bounds = Composed();
        page_->InvalidateAll();
        page_->Compose();
        EXPECT_EQ(by_bounds, Composed());
    }
    void Step(const std::string& what) {
        const std::vector<double> before = Highlights();
        chrome_->AnimateStep();
        CheckStep(what, before);
    }

    TiPage* page_;
    TiChrome* chrome_;
    effecttest::Assets assets_;
};

TEST_F(ChromePulseRepaintTest, ChannelBoundsHoldEveryMaskPixelAndNoMore) {
    EXPECT_TRUE(RectsEqual(chrome_->ChannelBounds(0), MakeRect(0, 0, 23, 11)));
    EXPECT_TRUE(RectsEqual(chrome_->ChannelBounds(1), MakeRect(11, 2, 7, 7)));
    EXPECT_TRUE(RectsEqual(chrome_->ChannelBounds(2), MakeRect(9, 7, 14, 4)));
    EXPECT_TRUE(chrome_->ChannelBounds(3).IsEmpty());
    EXPECT_TRUE(chrome_->ChannelBounds(-1).IsEmpty());
}

TEST_F(ChromePulseRepaintTest, PulseStepsRepaintTheChannelBoundsAndMatchAFullPaint) {
    chrome_->Shown();
    std::vector<double> before = Highlights();
    MoveTo(14, 5);  // over the disc
    ASSERT_EQ(chrome_->HoverChannel(), 1);
    CheckStep("lit", before);
    for (int tick = 0; tick < 14; ++tick) Step("pulse " + std::to_string(tick));

    // The disc fades while the uneven patch, overlapping the band, pulses.
    before = Highlights();
    MoveTo(12, 9);
    ASSERT_EQ(chrome_->HoverChannel(), 2);
    CheckStep("moved", before);
    for (int tick = 0; tick < 6; ++tick) Step("two channels " + std::to_string(tick));
    chrome_->MouseLeft();
    for (int tick = 0; chrome_->Pulsing(); ++tick) Step("fade " + std::to_string(tick));
    EXPECT_FALSE(chrome_->AnimateStep());
    EXPECT_EQ(page_->Dirty().Count(), 0) << "at rest nothing is repainted";
}

// Loaded again while shown and pulsing, the frame waits for its decode: a
// step then repaints the whole chrome rather than nothing, and that paint
// decodes and shows the colours the pulse has reached.
TEST_F(ChromePulseRepaintTest, AReloadedChromeRepaintsItsPulseWholeUntilItDecodes) {
    chrome_->Shown();
    MoveTo(14, 5);
    ASSERT_EQ(chrome_->HoverChannel(), 1);
    page_->Compose();
    chrome_->Unload();
    chrome_->Load(assets_.Loader());
    const std::vector<double> before = Highlights();
    chrome_->AnimateStep();
    ASSERT_NE(Highlights(), before);
    EXPECT_EQ(AreaOf(page_->Dirty()), int64_t{kPicW} * kPicH);
    page_->Compose();
    const std::vector<uint8_t> stepped = Composed();
    page_->InvalidateAll();
    page_->Compose();
    EXPECT_EQ(stepped, Composed());
}

TEST(ChromeHoverStates, FadeMapsEveryPulseStateOntoAShortWalkToRest) {
    struct Case {
        int state, faded;
    };
    for (const Case c : {Case{0, 0}, Case{-5, -5}, Case{1, -7}, Case{5, -3}, Case{6, -1}, Case{8, -3}, Case{9, -2},
                         Case{11, 0}, Case{12, -4}, Case{13, -5}, Case{14, -6}, Case{15, 15}}) {
        EXPECT_EQ(ChromeFadeState(c.state), c.faded) << c.state;
    }
    // Every fading state reaches rest within four ticks.
    for (int s = -7; s < 0; ++s) {
        int state = s, ticks = 0;
        while (state != 0 && ticks < 10) state = ChromeNextState(state), ++ticks;
        EXPECT_LE(ticks, 4) << s;
    }
    EXPECT_EQ(ChromeNextState(13), 2);
    EXPECT_DOUBLE_EQ(ChromeHoverAmount(-8), 0.55);
    EXPECT_DOUBLE_EQ(ChromeHoverAmount(2), 0.25);
}

TEST(ChromeDisplayColors, HighlightsLightenDarkColoursAndDarkenLightOnes) {
    struct Case {
        TColor color;
        double highlight;
        TColor shown;
    };
    for (const Case c : {
             Case{RGBColor(40, 40, 40), 0.4, RGBColor(91, 91, 91)},
             Case{RGBColor(200, 180, 160), 0.4, RGBColor(149, 129, 109)},
             Case{RGBColor(128, 128, 128), 0.4, RGBColor(179, 179, 179)},  // value 50 is not above 50
             Case{RGBColor(250, 20, 240), -0.4, RGBColor(255, 71, 255)},   // clamped
             Case{RGBColor(0, 1, 2), 1.0 / 256, RGBColor(0, 2, 2)},       // halves go to the even neighbour
             Case{RGBColor(7, 8, 9), 0, RGBColor(7, 8, 9)},
             Case{clBtnFace, 0.4, RGBColor(161, 157, 149)},  // a system colour is resolved first
         }) {
        EXPECT_EQ(ChromeDisplayColor(c.color, c.highlight), c.shown) << std::hex << c.color << " " << c.highlight;
    }
}

TEST(ChromeDisplayColors, ColoursAreWhiteUntilSetAndGrowWithTheChannelsAsked) {
    TiChrome chrome;
    EXPECT_EQ(chrome.ChannelCount(), 0);
    chrome.SetHighlight(4, 0.4);
    ASSERT_EQ(chrome.ChannelCount(), 5);
    EXPECT_EQ(chrome.ChannelColor(4), clWhite);
    EXPECT_EQ(chrome.DisplayColors()[4], clWhite) << "display colours change only when painted";
    chrome.SetChannelColor(1, clRed);
    TiBitmap24 target;
    target.SetSize(4, 4);
    chrome.Paint(target);
    EXPECT_EQ(chrome.DisplayColors()[1], clRed);
    EXPECT_EQ(chrome.DisplayColors()[4], RGBColor(204, 204, 204));
    chrome.EnsureChannels(2);
    EXPECT_EQ(chrome.ChannelCount(), 5);
}

}  // namespace
