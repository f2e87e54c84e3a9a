// The chrome's hover pulse, stepped by the director's timer on the manual
// clock, and the display colours it paints.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/timer.h"
#include "effects/chrome.h"
#include "effects/chrome_hover.h"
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

TEST_F(ChromeHoverTest, TheRuleJoinsTheDirectorOnceAndStaysUntilTheHostRemovesIt) {
    chrome_->Shown();
    chrome_->Shown();
    ASSERT_EQ(director_->RuleCount(), 1);
    EXPECT_EQ(director_->Rule(0), chrome_->Rule());
    chrome_->Hiding();
    EXPECT_EQ(director_->RuleCount(), 1);
    director_->RemoveRulesFor(chrome_);
    EXPECT_EQ(director_->RuleCount(), 0);
    EXPECT_EQ(chrome_->Rule(), nullptr);
    chrome_->Shown();  // shown again, it pulses again
    EXPECT_EQ(director_->RuleCount(), 1);
    delete chrome_;  // a destroyed chrome leaves the director
    EXPECT_EQ(director_->RuleCount(), 0);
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

TEST_F(ChromeHoverTest, LeavingFadesBackToRestAndThenAsksForNoRepaint) {
    chrome_->Shown();
    MoveTo(0);
    chrome_->MouseLeft();  // at once, in state 1
    EXPECT_EQ(chrome_->HoverChannel(), -1);
    EXPECT_EQ(chrome_->HoverState(0), -7);
    EXPECT_EQ(Amounts(0, 4), (std::vector<double>{0.25, 0.1667, 0.0833, 0}));
    EXPECT_EQ(chrome_->HoverState(0), 0);
    ClearDirt();
    ClockTick();
    EXPECT_EQ(page_->Dirty().Count(), 0) << "at rest nothing is repainted";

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
