// Effect groups sliding in and out on the director's manual ticks: the
// clip sequences of the presentation's groups, delay and easing per tick,
// the edge lines, runs interrupted by other runs and by the page hiding,
// and the group classes in a declaration.
#include "effects/effect_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework_classes.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/page.h"
#include "controls/pages.h"
#include "effects/effect_group_classes.h"
#include "pixel/bitmap.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/headless/headless_backend.h"

namespace {

// Every group made by Group() sits on page_, inside host_, which carries director_. A group with
// no director never runs (see WithoutADirectorARunDoesNothing), and each DoTick advances every
// registered run by one tick.
class EffectGroupTest : public ::testing::Test {
protected:
    EffectGroupTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        form_.SetBounds(0, 0, 800, 600);
        director_ = new TiDirector(&form_);
        host_ = new TiPages(&form_);
        host_->SetBounds(0, 0, 800, 600);
        host_->SetParent(&form_);
        host_->SetDirector(director_);
        page_ = new TiPage(&form_);
        page_->SetParent(host_);
        page_->SetBounds(0, 0, 800, 600);
    }

    TiEffectGroup* Group(int left, int top, int width, int height) {
        auto* group = new TiEffectGroup(&form_);
        group->SetParent(page_);
        group->SetBounds(left, top, width, height);
        return group;
    }

    // Fills one settings holder, TransitionEject() or TransitionHide(). A holder never runs by
    // itself; it only feeds the run that StartEject or StartHide begins, which is read back
    // through Transition().
    static void Configure(TiEffectGroupTransition& t, TiEffectGroupTransitionStyle style, TiDirection direction,
                          int steps, int delay, int easing) {
        t.SetStyle(style);
        t.SetDirection(direction);
        t.SetSteps(steps);
        t.SetDelay(delay);
        t.SetEasing(easing);
    }

    platform::Application app_;
    TiForm form_;
    TiDirector* director_;
    TiPages* host_;
    TiPage* page_;
};

// What of the group shows, in its own coordinates: "-" when invisible.
std::string Shown(const TiEffectGroup& group) {
    // "0" means the group is visible but its clip is empty, which is how an eject begins.
    // Subtracting Left and Top turns the clip into the group's own coordinates, so a full w×h
    // group reads "0,0,wxh".
    if (!group.Visible()) return "-";
    const TiRect r = group.GetClipRect();
    if (r.Width <= 0 || r.Height <= 0) return "0";
    return std::to_string(r.X - group.Left()) + "," + std::to_string(r.Y - group.Top()) + "," +
           std::to_string(r.Width) + "x" + std::to_string(r.Height);
}

// Every row starts at 0 and ends at extent. Easing 0 is linear and truncates: 10·2/3 = 6.67 gives
// 6. Easing 100 gives extent·(a/steps)², for example 129·(2/5)² = 20.64 gives 21. Easing −100
// mirrors that row from the far end: 129 − 83 = 46 at a = 1. Easing 50 lies between the two: at a
// = 1 of 4 it gives 2, where linear gives 2.5 and squared gives 0.625.
TEST(GroupTransitionOffset, EasingCurvesMeetBothEnds) {
    const struct {
        int steps, extent, easing;
        std::vector<int> offsets;  // a = 0..steps
    } cases[] = {
        {5, 129, -100, {0, 46, 83, 108, 124, 129}},
        {5, 129, 100, {0, 5, 21, 46, 83, 129}},
        {9, 300, -100, {0, 63, 119, 167, 207, 241, 267, 285, 296, 300}},
        {10, 140, 0, {0, 14, 28, 42, 56, 70, 84, 98, 112, 126, 140}},
        {3, 10, 0, {0, 3, 6, 10}},  // truncated, not rounded
        {4, 10, 50, {0, 2, 4, 7, 10}},
        {2, 2, 100, {0, 0, 2}},  // 0.5 goes to the even 0
        {2, 6, 100, {0, 2, 6}},  // 1.5 goes to the even 2
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (int a = 0; a <= c.steps; ++a) got.push_back(GroupTransitionOffset(a, c.steps, c.extent, c.easing));
        EXPECT_EQ(got, c.offsets) << c.steps << " steps over " << c.extent << ", easing " << c.easing;
    }
}

// Shown is recorded after the start and after every tick. The first delay + 1 entries keep the
// starting view, then there is one entry per step, and the end event fires on tick delay + steps:
// 14 + 5 = 19 for kanaly_grupa. A hide shows extent minus the eased offset (129 − 46 = 83 at its
// first step) and ends invisible. Cover into opens from the middle by the offset on both sides:
// with half extent 300 and offset 63, widok_grupa shows 237,0,126x470.
TEST_F(EffectGroupTest, RunsFollowTheirDelayAndEasingTickByTick) {
    using S = std::vector<std::string>;
    auto repeat = [](int n, const std::string& s) { return S(static_cast<size_t>(n), s); };
    auto join = [](S a, const S& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Cover from the right opens at the right edge, so the first step shows 5,0,5x4 of width 10.
    // Strobo alternates full and empty clips and ends full. igNone shows the whole group
    // throughout, yet its event still waits delay + steps ticks, 1 + 2 = 3.
    const struct {
        const char* name;
        TiRect bounds;
        TiEffectGroupTransitionStyle style;
        TiDirection direction;
        TiEffectGroupTransitionState state;
        int steps, delay, easing;
        S shown;  // after Run, then after each tick
        int event_tick;
    } cases[] = {
        {"kanaly_grupa eject", {556, 111, 57, 129}, igCover, idTop, igEject, 5, 14, -100,
         join(repeat(15, "0"), {"0,0,57x46", "0,0,57x83", "0,0,57x108", "0,0,57x124", "0,0,57x129"}), 19},
        {"kanaly_grupa hide", {556, 111, 57, 129}, igCover, idTop, igHide, 5, 14, -100,
         join(repeat(15, "0,0,57x129"), {"0,0,57x83", "0,0,57x46", "0,0,57x21", "0,0,57x5", "-"}), 19},
        {"widok_grupa eject", {15, 109, 600, 470}, igCoverInto, idLeft, igEject, 9, 10, -100,
         join(repeat(11, "0"), {"237,0,126x470", "181,0,238x470", "133,0,334x470", "93,0,414x470", "59,0,482x470",
                                "33,0,534x470", "15,0,570x470", "4,0,592x470", "0,0,600x470"}),
         19},
        {"paleta_grupa eject", {568, 352, 140, 156}, igCover, idLeft, igEject, 10, 0, 0,
         {"0", "0,0,14x156", "0,0,28x156", "0,0,42x156", "0,0,56x156", "0,0,70x156", "0,0,84x156", "0,0,98x156",
          "0,0,112x156", "0,0,126x156", "0,0,140x156"},
         10},
        {"cover from the right", {0, 0, 10, 4}, igCover, idRight, igEject, 2, 0, 0, {"0", "5,0,5x4", "0,0,10x4"}, 2},
        {"cover from the bottom, hidden", {0, 0, 4, 10}, igCover, idBottom, igHide, 2, 1, 0,
         {"0,0,4x10", "0,0,4x10", "0,5,4x5", "-"}, 3},
        {"cover into, vertical", {0, 0, 4, 11}, igCoverInto, idBottom, igEject, 2, 0, 0, {"0", "0,3,4x4", "0,0,4x11"},
         2},
        {"strobo", {0, 0, 8, 8}, igStrobo, idLeft, igEject, 4, 0, 0, {"0", "0,0,8x8", "0", "0,0,8x8", "0,0,8x8"}, 4},
        {"strobo hidden", {0, 0, 8, 8}, igStrobo, idLeft, igHide, 3, 0, 0, {"0,0,8x8", "0", "0,0,8x8", "-"}, 3},
        {"none", {0, 0, 8, 8}, igNone, idLeft, igEject, 2, 1, 0, repeat(4, "0,0,8x8"), 3},
        {"none hidden", {0, 0, 8, 8}, igNone, idLeft, igHide, 2, 0, 0, {"0,0,8x8", "0,0,8x8", "-"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiEffectGroup* group = Group(c.bounds.X, c.bounds.Y, c.bounds.Width, c.bounds.Height);
        // An eject starts from an invisible group and a hide from a visible one, so the first
        // Shown entry is "0" or the full clip.
        group->SetVisible(c.state == igHide);
        TiEffectGroupTransition& settings = c.state == igEject ? group->TransitionEject() : group->TransitionHide();
        Configure(settings, c.style, c.direction, c.steps, c.delay, c.easing);
        int tick = 0;
        std::vector<int> events;
        // Each event records the tick it fired on, so a run must fire exactly once and on
        // event_tick.
        group->OnTransitionEject = [&](platform::Component* sender) {
            EXPECT_EQ(sender, group);
            EXPECT_EQ(c.state, igEject);
            events.push_back(tick);
        };
        group->OnTransitionHide = [&](platform::Component*) {
            EXPECT_FALSE(group->Visible()) << "hidden before the event";
            events.push_back(tick);
        };
        if (c.state == igEject) {
            group->StartEject();
        } else {
            group->StartHide();
        }
        S shown{Shown(*group)};
        // The limit of 50 ends the loop even if a rule stays registered.
        while (director_->RuleCount() > 0 && tick < 50) {
            ++tick;
            director_->DoTick();
            shown.push_back(Shown(*group));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(events, std::vector<int>{c.event_tick});
        EXPECT_FALSE(group->Transition().Running());
        EXPECT_EQ(group->Transition().Rule(), nullptr);
        EXPECT_FALSE(group->GroupClip()) << "a finished run leaves the group unclipped";
        delete group;
    }
}

// Steps is kept at 1 or more. Step is kept within 0..steps + delay, so 99 with 10 steps and delay
// 3 gives 13, and a later SetDelay clamps Step again. Negative values give 0.
TEST_F(EffectGroupTest, StepsAndStepAreClampedAndSettingsHoldersTouchNothing) {
    TiEffectGroup* group = Group(10, 10, 40, 20);
    TiEffectGroupTransition& t = group->Transition();
    EXPECT_EQ(t.Steps(), 10);
    EXPECT_EQ(t.Style(), igCover);
    EXPECT_EQ(group->TransitionHide().State(), igHide);
    t.SetSteps(0);
    EXPECT_EQ(t.Steps(), 1);
    t.SetSteps(10);
    t.SetDelay(3);
    t.SetStep(99);
    EXPECT_EQ(t.Step(), 13);
    t.SetDelay(1);
    EXPECT_EQ(t.Step(), 11) << "a shorter delay pulls the step back";
    t.SetStep(-5);
    EXPECT_EQ(t.Step(), 0);
    t.SetStep(6);
    t.SetStyle(igStrobo);
    EXPECT_EQ(t.Step(), 0) << "a new style starts over";

    // Editing the settings holders never reaches the group.
    group->SetGroupClip(false);
    // GroupClip was turned off first, so the check below shows that editing the eject holder
    // leaves it off. The holder has no TargetGroup, so its Run neither starts a run nor registers
    // a rule.
    TiEffectGroupTransition& eject = group->TransitionEject();
    eject.SetStyle(igCoverInto);
    eject.SetStep(3);
    eject.SetState(igHide);
    EXPECT_EQ(eject.TargetGroup(), nullptr);
    EXPECT_FALSE(group->GroupClip());
    eject.Run();
    EXPECT_FALSE(eject.Running());
    EXPECT_EQ(director_->RuleCount(), 0);
}

// The group covers from the left over 6 columns with delay 1, giving offsets 0, 2, 4, 6. The band
// covers into from the top over 8 rows, with half extent 4. Each tick paints both onto a fresh
// white 10x14 target.
TEST_F(EffectGroupTest, EdgeLinesAreDrawnOnlyWhileTheEdgeMoves) {
    TiEffectGroup* group = Group(2, 1, 6, 3);
    Configure(group->TransitionEject(), igCover, idLeft, 3, 1, 0);
    group->TransitionEject().SetColor(clRed);
    TiEffectGroup* band = Group(0, 6, 5, 8);
    Configure(band->TransitionEject(), igCoverInto, idTop, 2, 0, 0);
    band->TransitionEject().SetColor(clBlue);
    band->TransitionEject().SetAlpha(128);

    // The group's middle row, columns 0..9: '.' white background, 'R' the
    // solid red line; the band's column 0, rows 6..13: 'b' blue blended at 128.
    auto row = [](const TiBitmap24& b, int y, int width) {
        std::string s;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = b.PixelAddress(x, y);
            // Bytes are in blue, green, red order: 'R' needs full red and no blue.
            s += p[2] == 255 && p[0] == 0 ? 'R' : p[0] == 255 && p[1] == 255 && p[2] == 255 ? '.' : '?';
        }
        return s;
    };
    auto column = [](const TiBitmap24& b, int x, int top, int height) {
        std::string s;
        for (int y = top; y < top + height; ++y) {
            const uint8_t* p = b.PixelAddress(x, y);
            s += p[0] == 255 && p[1] == 127 && p[2] == 127 ? 'b' : p[1] == 255 ? '.' : '?';
        }
        return s;
    };
    // The red line lies on the last opened column, left + p − 1. That is 2 + 2 − 1 = 3 at p = 2
    // and 5 at p = 4. At tick 4 the run is over, so no line is drawn.
    std::vector<std::string> lines, bands;
    group->StartEject();
    band->StartEject();
    for (int tick = 0; tick <= 4; ++tick) {
        if (tick > 0) director_->DoTick();
        TiBitmap24 target;
        target.SetSize(10, 14);
        target.FillRect(target.Bounds(), 0xFFFFFF);  // white
        group->Paint(target);
        band->Paint(target);
        lines.push_back(row(target, 2, 10));
        bands.push_back(column(target, 0, 6, 8));
    }
    // Ticks 0 and 1 are the delay; the edge then stands at 2 and 4 of 6.
    EXPECT_EQ(lines, (std::vector<std::string>{"..........", "..........", "...R......", ".....R....", ".........."}));
    // Half extent 4: p = 2 at a = 1, so lines at rows 2 and 5 of the band;
    // (255 - 0) * 128 >> 8 = 127 is what the blend leaves of white's green and red.
    EXPECT_EQ(bands[0], "........");
    // The band's open part spans rows 4 − 2 to 4 + 2 − 1, and a line lies on its first and last
    // row. Tick 2 ends the band's run, so bands[2] has no line.
    EXPECT_EQ(bands[1], "..b..b..");
    EXPECT_EQ(bands[2], "........");
}

// A member that fills its rectangle with green.
class Filler : public TiControl {
public:
    using TiControl::TiControl;
    void Paint(TiBitmap24& target) override { target.FillRect(BoundsRect(), clLime); }
};

// The member joins the group through SetGroup, so it shows only where the group's clip is open.
// The red line covers the last open column: at p = 5 green fills columns 10..13 and red lies on
// 14. Index i of the row is column 8 + i.
TEST_F(EffectGroupTest, TheComposedPageShowsTheOpenPartAndTheMovingLineOnly) {
    page_->SetLive(false);  // composed by hand after each tick
    page_->SetColor(clWhite);
    auto* member = new Filler(&form_);
    member->SetParent(page_);
    member->SetBounds(10, 10, 20, 10);
    TiEffectGroup* group = Group(10, 10, 20, 10);  // after its member: the line lies on top
    member->SetGroup(group);
    Configure(group->TransitionEject(), igCover, idLeft, 4, 0, 0);
    group->TransitionEject().SetColor(clRed);
    group->SetVisible(false);
    page_->InvalidateAll();
    page_->Compose();

    // Row 15 from column 8 to 31: 'g' member, 'R' line, '.' page.
    auto row = [&] {
        std::string s;
        for (int x = 8; x < 32; ++x) {
            const uint8_t* p = page_->Buffer()->PixelAddress(x, 15);
            s += p[1] == 255 && p[2] == 0 ? 'g' : p[2] == 255 && p[1] == 0 ? 'R' : p[0] == 255 ? '.' : '?';
        }
        return s;
    };
    std::vector<std::string> rows{row()};
    group->StartEject();
    // Compose runs before each tick, so the rows are: hidden, p = 0 right after StartEject, then p
    // = 5, 10 and 15 (20·a/4). The tick that reaches 20 ends the run and the loop, and the last
    // Compose shows the whole member with no line.
    do {
        page_->Compose();
        rows.push_back(row());
        director_->DoTick();
    } while (director_->RuleCount() > 0);
    page_->Compose();
    rows.push_back(row());
    EXPECT_EQ(rows, (std::vector<std::string>{"........................",  // hidden
                                              "........................",  // shown with an empty clip
                                              "..ggggR.................",  // p = 5
                                              "..gggggggggR............",  // p = 10
                                              "..ggggggggggggggR.......",  // p = 15
                                              "..gggggggggggggggggggg.."}));
}

// One hide tick leaves 20 − 5 = 15 columns. StartEject during the hide ends the hide at once, and
// its event sees the group invisible. The eject then starts from an empty clip as the only rule,
// and four ticks finish it.
TEST_F(EffectGroupTest, EjectingDuringAHideFinishesTheHideFirst) {
    TiEffectGroup* group = Group(0, 0, 20, 10);
    Configure(group->TransitionEject(), igCover, idLeft, 4, 0, 0);
    Configure(group->TransitionHide(), igCover, idLeft, 4, 0, 0);
    std::vector<std::string> log;
    group->OnTransitionEject = [&](platform::Component*) { log.push_back("eject " + Shown(*group)); };
    group->OnTransitionHide = [&](platform::Component*) { log.push_back("hide " + Shown(*group)); };
    group->StartHide();
    director_->DoTick();
    EXPECT_EQ(Shown(*group), "0,0,15x10");
    group->StartEject();
    EXPECT_EQ(log, std::vector<std::string>{"hide -"});
    EXPECT_EQ(Shown(*group), "0") << "visible again, from its start";
    EXPECT_EQ(director_->RuleCount(), 1);
    for (int i = 0; i < 4; ++i) director_->DoTick();
    EXPECT_EQ(log, (std::vector<std::string>{"hide -", "eject 0,0,20x10"}));
    EXPECT_EQ(director_->RuleCount(), 0);
}

// The eject starts inside the hide's end event, and finishing the hide does not cancel it. The
// group stays visible with a live igEject run and rule, then fires one eject event with the full
// clip.
TEST_F(EffectGroupTest, ARunStartedFromTheEndEventRunsItsFullCourse) {
    TiEffectGroup* group = Group(0, 0, 20, 10);
    Configure(group->TransitionEject(), igCover, idLeft, 2, 0, 0);
    Configure(group->TransitionHide(), igCover, idLeft, 2, 0, 0);
    int ejects = 0;
    group->OnTransitionHide = [&](platform::Component*) { group->StartEject(); };
    group->OnTransitionEject = [&](platform::Component*) { ++ejects; };
    group->StartHide();
    director_->DoTick();
    director_->DoTick();  // the hide ends here and the eject starts
    EXPECT_TRUE(group->Visible());
    EXPECT_TRUE(group->Transition().Running());
    ASSERT_NE(group->Transition().Rule(), nullptr);
    EXPECT_EQ(group->Transition().State(), igEject);
    while (director_->RuleCount() > 0) director_->DoTick();
    EXPECT_EQ(ejects, 1);
    EXPECT_EQ(Shown(*group), "0,0,20x10");
}

// Hiding() during a run ends it as if it had finished. The hide event fires once, the group
// becomes invisible and unclipped, and the director has no rule left. With nothing running, a
// second Hiding fires nothing.
TEST_F(EffectGroupTest, HidingThePageStopsARunWithItsEndActions) {
    TiEffectGroup* group = Group(0, 0, 20, 10);
    Configure(group->TransitionHide(), igCover, idLeft, 5, 0, 0);
    int hides = 0;
    group->OnTransitionHide = [&](platform::Component*) { ++hides; };
    group->StartHide();
    director_->DoTick();
    group->Hiding();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(group->Visible());
    EXPECT_FALSE(group->GroupClip());
    EXPECT_EQ(director_->RuleCount(), 0);
    group->Hiding();  // nothing runs any more
    EXPECT_EQ(hides, 1);

    // A run in progress leaves with a destroyed group, without events.
    TiEffectGroup* other = Group(0, 0, 20, 10);
    // Deleting a running group takes its rule out of the director, so no event fires and the later
    // tick has no run to advance.
    other->OnTransitionEject = [&](platform::Component*) { ADD_FAILURE() << "no events from a dying group"; };
    other->StartEject();
    EXPECT_EQ(director_->RuleCount(), 1);
    delete other;
    EXPECT_EQ(director_->RuleCount(), 0);
    director_->DoTick();
}

// lonely has no owner or parent, so no director reaches it. StartEject leaves it invisible, with
// no run and no rule.
TEST_F(EffectGroupTest, WithoutADirectorARunDoesNothing) {
    TiEffectGroup lonely;
    lonely.SetBounds(0, 0, 20, 10);
    lonely.SetVisible(false);
    lonely.StartEject();
    EXPECT_FALSE(lonely.Visible());
    EXPECT_FALSE(lonely.Transition().Running());
    EXPECT_EQ(lonely.Transition().Rule(), nullptr);
}

// OnPaint is called once per Paint with the group as sender. OnPaintRect may change the rectangle,
// and the changed one becomes GetClipRect: width 3 gives 0,0,3x10.
TEST_F(EffectGroupTest, PaintAndClipHandlersReplaceAndNarrow) {
    TiEffectGroup* group = Group(4, 4, 10, 10);
    int painted = 0;
    group->OnPaint = [&](TiEffectGroup* sender, TiBitmap24&) {
        EXPECT_EQ(sender, group);
        ++painted;
    };
    group->OnPaintRect = [](TiEffectGroup*, TiRect& r) { r.Width = 3; };
    TiBitmap24 target;
    target.SetSize(20, 20);
    group->Paint(target);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(Shown(*group), "0,0,3x10");
}

// With both registries, the dotted TransitionEject and TransitionHide properties reach the two
// settings holders. Writing the group back must reproduce the text exactly, in the same order.
TEST(EffectGroupClasses, DeclaredTransitionsAreReadAndWrittenBack) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterEffectGroupClasses(registry);
    const std::string text =
        "object kanaly_grupa: TiEffectGroup\n"
        "  Left = 556\n"
        "  Top = 111\n"
        "  Width = 57\n"
        "  Height = 129\n"
        "  Enabled = False\n"
        "  GroupEject = False\n"
        "  TransitionEject.Style = igCoverInto\n"
        "  TransitionEject.Direction = idTop\n"
        "  TransitionEject.Color = 15396847\n"
        "  TransitionEject.Alpha = 7\n"
        "  TransitionEject.Delay = 14\n"
        "  TransitionEject.Easing = -100\n"
        "  TransitionEject.Steps = 5\n"
        "  TransitionHide.Style = igStrobo\n"
        "  TransitionHide.State = igHide\n"
        "end\n";
    std::unique_ptr<platform::Component> root(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, registry));
    auto* group = dynamic_cast<TiEffectGroup*>(root.get());
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->GroupEject());
    EXPECT_EQ(group->TransitionEject().Style(), igCoverInto);
    EXPECT_EQ(group->TransitionEject().Direction(), idTop);
    EXPECT_EQ(group->TransitionEject().Delay(), 14);
    EXPECT_EQ(group->TransitionEject().Easing(), -100);
    EXPECT_EQ(group->TransitionHide().Style(), igStrobo);
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*group, registry)), text);

    // Step may be declared (clamped as written from code) but is never written.
    std::string with_step = text;
    with_step.insert(with_step.find("end\n"), "  TransitionEject.Step = 40\n");
    std::unique_ptr<platform::Component> stepped(platform::CreateFromDeclaration(
        platform::ParseDeclaration(with_step, "scene"), "scene", nullptr, nullptr, registry));
    auto* stepped_group = dynamic_cast<TiEffectGroup*>(stepped.get());
    ASSERT_NE(stepped_group, nullptr);
    // Step 40 is kept to steps + delay, 5 + 14 = 19. Because Step is never written, the output
    // still equals the original text.
    EXPECT_EQ(stepped_group->TransitionEject().Step(), 19);
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*stepped_group, registry)), text);
}

}  // namespace
