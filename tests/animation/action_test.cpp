/*
 * Drives actions through a headless application. The fixture builds a form holding a director with
 * interval 25 and a control to move. RunTick advances the fake clock until one tick is posted,
 * then handles it. The tests check positions tick by tick against the tweening styles and the
 * values each action kind moves. They also cover runs that end inside Execute, takeover between
 * actions of one kind, handlers that start new runs, destroyed targets, and the bar-joined text
 * that stores a set.
 */
#include "animation/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "animation/action_classes.h"
#include "animation/action_controls.h"
#include "animation/action_set.h"
#include "app/framework_classes.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/timer.h"
#include "effects/effect_button.h"
#include "effects/effect_button_color.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_image.h"
#include "platform/component_reader.h"
#include "platform/declaration.h"
#include "platform/headless/headless_backend.h"

namespace {

// A control with a scroll offset of its own.
class Target : public TiControl {
public:
    explicit Target(platform::Component* owner, const std::string& name = "") : TiControl(owner) { SetName(name); }
    void Paint(TiBitmap24&) override {}
    // The scroll overrides read and write the public fields below, so a test sees exactly what a
    // scroll action set.
    int ScrollX() const override { return scroll_x; }
    int ScrollY() const override { return scroll_y; }
    void SetScrollX(int v) override { scroll_x = v; }
    void SetScrollY(int v) override { scroll_y = v; }
    int scroll_x = 0;
    int scroll_y = 0;
};

struct Point {
    int x, y;
    // The defaulted comparison and the stream operator below let EXPECT_EQ compare points and
    // print them on failure.
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

class ActionTest : public ::testing::Test {
protected:
    // app_ owns the backend, while backend_ keeps a plain pointer for the clock calls. The
    // director and the target take the form as owner.
    ActionTest()
        : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)),
          form_(new TiForm), director_(new TiDirector(form_.get())), target_(new Target(form_.get(), "target")) {
        director_->SetInterval(25);
    }

    // Lets the headless clock run until the director's next tick is posted
    // and handles it. False when no tick came.
    bool RunTick() {
        // At most 100 one-unit clock steps. Each round waits for the timer's sleeper while the
        // timer is enabled, then checks for a posted tick before moving the clock on.
        for (int ms = 0; ms < 100 && app_.PendingCount() == 0; ++ms) {
            backend_->WaitForSleepers(director_->Timer()->Enabled() ? 1 : 0);
            if (app_.PendingCount() != 0) break;
            backend_->AdvanceClock(1);
        }
        // A last wait catches a tick posted by the final clock step. Returning false lets while
        // (RunTick()) loops stop once the director is idle.
        backend_->WaitForSleepers(director_->Timer()->Enabled() ? 1 : 0);
        if (app_.PendingCount() == 0) return false;
        app_.ProcessMessages();
        return true;
    }

    Point Position() const { return {target_->Left(), target_->Top()}; }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    // Declared after app_, so it is destroyed first, taking the director and target with it while
    // the application still exists.
    std::unique_ptr<TiForm> form_;
    TiDirector* director_;  // owned by the form
    Target* target_;        // owned by the form
};

struct TweenCase {
    const char* name;
    TiTweeningStyle tweening;
    unsigned time;
    double speed;
    double easing;
    Point end;
    std::vector<Point> ticks;  // where the control stands after each tick
};

TEST_F(ActionTest, PositionFollowsTheTweenTickByTick) {
    // Uniform time moves 50 units in five ticks, 10 a tick, so x and y grow by 6 and 8. With
    // easing -100 the distances match 50·(1−(1−t/5)²); 18 splits into 10.8 and 14.4, giving (11,
    // 14). With easing 100 they match 40·(t/4)²: 2.5, 10, 22.5, 40.
    const TweenCase cases[] = {
        {"time, uniform: 10 units a tick along the line",
         TiTweeningStyle::tsTime, 5, 0, 0, {30, 40},
         {{6, 8}, {12, 16}, {18, 24}, {24, 32}, {30, 40}}},
        {"time, easing -100: distances 18 32 42 48 50",
         TiTweeningStyle::tsTime, 5, 0, -100, {30, 40},
         {{11, 14}, {19, 26}, {25, 34}, {29, 38}, {30, 40}}},
        {"time, easing 100 from rest: 2.5 and 22.5 round to even",
         TiTweeningStyle::tsTime, 4, 0, 100, {40, 0},
         {{2, 0}, {10, 0}, {22, 0}, {40, 0}}},
        {"speed 7 over 50: seven steps, exact end",
         TiTweeningStyle::tsSpeed, 0, 7, 0, {30, 40},
         {{4, 6}, {8, 11}, {13, 17}, {17, 22}, {21, 28}, {25, 34}, {30, 40}}},
        {"speed, moving back towards the origin",
         TiTweeningStyle::tsSpeed, 0, 10, 0, {-20, 0},
         {{-10, 0}, {-20, 0}}},
    };
    // Each case restarts from (0, 0) with a fresh action. At speed 7, 50 / 7 ≈ 7.1 gives seven
    // steps; at speed 10, 20 units back give two.
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        target_->SetBounds(0, 0, 10, 10);
        TiActionPosition action;
        action.SetActionFor(target_);
        action.SetTweening(c.tweening);
        action.SetTime(c.time);
        action.SetSpeed(c.speed);
        action.SetEasing(c.easing);
        action.SetX(c.end.x);
        action.SetY(c.end.y);
        action.Execute(director_);
        // The step count is fixed by Execute, before any tick runs.
        EXPECT_EQ(action.StepCount(), c.ticks.size());
        EXPECT_EQ(Position(), (Point{0, 0}));  // nothing moves before the first tick
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            EXPECT_TRUE(action.Running());
            ASSERT_TRUE(RunTick());
            EXPECT_EQ(Position(), c.ticks[i]) << "after tick " << i + 1;
        }
        // After the last tick the action stops and the director holds no rule for it.
        EXPECT_FALSE(action.Running());
        EXPECT_EQ(director_->RuleCount(), 0);
        EXPECT_EQ(target_->Width(), 10);  // a move keeps the size
    }
}

TEST_F(ActionTest, SizeScrollAndAlphaMoveTheirOwnValues) {
    target_->SetBounds(5, 6, 10, 20);
    TiActionSize size;
    size.SetActionFor(target_);
    size.SetTweening(TiTweeningStyle::tsTime);
    size.SetTime(2);
    size.SetX(30);
    size.SetY(20);
    TiActionScroll scroll;
    scroll.SetActionFor(target_);
    scroll.SetTweening(TiTweeningStyle::tsTime);
    scroll.SetTime(2);
    scroll.SetX(-8);
    scroll.SetY(4);
    auto* image = new TiEffectImage(form_.get());
    TiActionAlpha alpha;
    alpha.SetActionFor(image);
    alpha.SetTweening(TiTweeningStyle::tsTime);
    alpha.SetTime(4);
    alpha.SetAmount(202);
    image->Effect()->Mask()->SetAlpha(2);

    // Size goes from 10×20 to 30×20 and scroll from (0, 0) to (-8, 4) in two ticks, so halfway is
    // 20 wide and (-4, 2). Alpha goes from 2 to 202 in four ticks, 50 a tick: 52, 102, 152, 202.
    size.Execute(director_);
    scroll.Execute(director_);
    alpha.Execute(director_);
    ASSERT_TRUE(RunTick());
    EXPECT_EQ((Point{target_->Width(), target_->Height()}), (Point{20, 20}));
    EXPECT_EQ((Point{target_->scroll_x, target_->scroll_y}), (Point{-4, 2}));
    EXPECT_EQ(image->Effect()->Mask()->Alpha(), 52);
    ASSERT_TRUE(RunTick());
    // Resizing never touches the position.
    EXPECT_EQ((Point{target_->Left(), target_->Top()}), (Point{5, 6}));
    EXPECT_EQ((Point{target_->Width(), target_->Height()}), (Point{30, 20}));
    EXPECT_EQ((Point{target_->scroll_x, target_->scroll_y}), (Point{-8, 4}));
    EXPECT_EQ(image->Effect()->Mask()->Alpha(), 102);
    ASSERT_TRUE(RunTick());
    ASSERT_TRUE(RunTick());
    EXPECT_EQ(image->Effect()->Mask()->Alpha(), 202);
    EXPECT_FALSE(alpha.Running());

    // Each kind takes only what it can move; a refused object changes nothing.
    alpha.SetActionFor(target_);
    EXPECT_EQ(alpha.ActionFor(), image);
    platform::Persistent not_a_control;
    scroll.SetActionFor(&not_a_control);
    EXPECT_EQ(scroll.ActionFor(), target_);
    // Null, unlike a refused object, is accepted and clears the target.
    size.SetActionFor(nullptr);
    EXPECT_EQ(size.ActionFor(), nullptr);

    // The literals are split after an escape because a following hex letter such as 'e' would
    // otherwise become part of the \x escape.
    EXPECT_EQ(TiActionPosition().Description(), "po\xB3o\xBF" "enie");
    EXPECT_EQ(size.Description(), "rozmiar");
    EXPECT_EQ(scroll.Description(), "przewijanie");
    EXPECT_EQ(alpha.Description(), "prze\x9F" "roczysto\x9C\xE6");
}

TEST_F(ActionTest, AlphaReachesTheMasksOfEveryEffectControlKind) {
    auto* image = new TiEffectImage(form_.get());
    auto* plain = new TiEffectButton(form_.get());
    auto* colour = new TiEffectButtonColor(form_.get());
    auto* pro = new TiEffectButtonPro(form_.get());
    // The pro button has five looks, each with its own mask, and alpha must set every one of them.
    const std::vector<std::pair<platform::Persistent*, std::vector<TiEffectMask*>>> cases{
        {image, {image->Effect()->Mask()}},
        {plain, {plain->EffectMask()}},
        {colour, {colour->Effect()->Mask()}},
        {pro,
         {pro->Effect()->Mask(), pro->EffectPressed()->Mask(), pro->EffectHovered()->Mask(),
          pro->EffectPressedHovered()->Mask(), pro->EffectDisabled()->Mask()}},
    };
    for (const auto& [control, masks] : cases) {
        TiActionAlpha alpha;
        alpha.SetActionFor(control);
        ASSERT_EQ(alpha.ActionFor(), control);
        alpha.SetTweening(TiTweeningStyle::tsTime);
        alpha.SetTime(2);
        alpha.SetAmount(100);
        alpha.Execute(director_);
        // Two ticks to 100 give 50 and then 100 on each mask of the control.
        for (const int expected : {50, 100}) {
            ASSERT_TRUE(RunTick());
            for (TiEffectMask* mask : masks) EXPECT_EQ(mask->Alpha(), expected);
        }
        // The value read back comes from the normal look's mask.
        masks.front()->SetAlpha(7);
        // Capture copies the target's current value back into the action's Amount.
        alpha.Capture();
        EXPECT_EQ(alpha.Amount(), 7);
    }
}

TEST_F(ActionTest, ImmediateActionsFinishInsideExecute) {
    target_->SetBounds(0, 0, 10, 10);
    TiActionPosition jump;  // tsNone: straight to the end
    jump.SetActionFor(target_);
    jump.SetX(7);
    jump.SetY(9);
    TiActionSize still;  // zero distance: nothing written
    still.SetActionFor(target_);
    still.SetTweening(TiTweeningStyle::tsTime);
    still.SetTime(5);
    still.SetX(10);
    still.SetY(10);
    TiActionPosition glide;
    glide.SetActionFor(target_);
    glide.SetTweening(TiTweeningStyle::tsTime);
    glide.SetTime(3);
    glide.SetX(37);
    glide.SetY(9);

    TiActionSet set;
    std::vector<std::string> log;
    set.OnStarted = [&](TiActionSet*) { log.push_back("started"); };
    set.OnFinished = [&](TiActionSet*) {
        log.push_back("finished, glide " + std::string(glide.Running() ? "running" : "idle") + " at " +
                      std::to_string(target_->Left()));
    };
    set.Add(&jump);
    set.Add(&still);
    set.Add(&glide);
    set.Execute(director_);
    // The immediate actions ended the set's run before the glide began; the
    // glide then runs on, and the set is not told again.
    EXPECT_EQ(log, (std::vector<std::string>{"started", "finished, glide idle at 7"}));
    // An immediate action keeps no rule; the one rule left in the director is the glide's.
    EXPECT_EQ(jump.Rule(), nullptr);
    EXPECT_EQ(still.StepCount(), 0u);
    EXPECT_EQ(director_->RuleCount(), 1);
    EXPECT_FALSE(set.Running());
    EXPECT_TRUE(set.IsRunning());
    // The glide starts where the jump left x, at 7, and drains to 37 without touching the log.
    while (RunTick()) {
    }
    EXPECT_EQ(Position(), (Point{37, 9}));
    EXPECT_EQ(log.size(), 2u);

    // Without a director nothing runs.
    jump.SetX(100);
    jump.Execute(nullptr);
    EXPECT_EQ(target_->Left(), 37);
}

TEST_F(ActionTest, AtSpeedADistanceBelowHalfATicksTravelStillReachesItsEnd) {
    // s = 2 * 2 / 20 = 0.2 rounds to no step; the move still takes one.
    target_->SetBounds(0, 0, 10, 10);
    TiActionPosition nudge;
    nudge.SetActionFor(target_);
    nudge.SetTweening(TiTweeningStyle::tsSpeed);
    nudge.SetSpeed(10);
    nudge.SetX(2);
    nudge.Execute(director_);
    // A run of a single step completes inside Execute: the control already stands at its end, and
    // for the fade below no rule remains.
    EXPECT_EQ(nudge.StepCount(), 1u);
    EXPECT_EQ(Position(), (Point{2, 0}));

    auto* image = new TiEffectImage(form_.get());
    image->Effect()->Mask()->SetAlpha(100);
    TiActionAlpha fade;
    fade.SetActionFor(image);
    fade.SetTweening(TiTweeningStyle::tsSpeed);
    fade.SetSpeed(50);
    fade.SetAmount(90);
    fade.Execute(director_);
    // 10 units at speed 50 is 0.2 of a step, which again becomes one step finished at once.
    EXPECT_EQ(image->Effect()->Mask()->Alpha(), 90);
    EXPECT_EQ(director_->RuleCount(), 0);

    // A count beyond any int saturates instead of overflowing.
    TiActionPosition crawl;
    crawl.SetTweening(TiTweeningStyle::tsSpeed);
    crawl.SetSpeed(1e-3);
    // 1e10 / 1e-3 = 1e13 steps is more than an unsigned holds, so the count stops at its maximum.
    EXPECT_EQ(crawl.ComputeTween(1e10, 0).steps, std::numeric_limits<unsigned>::max());
}

TEST_F(ActionTest, ANewerActionOfTheSameKindTakesOverWhereTheObjectStands) {
    target_->SetBounds(0, 0, 10, 10);
    // Sets up a timed action of either kind on target_, with the end point and the time in ticks.
    auto animated = [&](auto& action, int x, int y, unsigned time) {
        action.SetActionFor(target_);
        action.SetTweening(TiTweeningStyle::tsTime);
        action.SetTime(time);
        action.SetX(x);
        action.SetY(y);
    };
    TiActionPosition first, second;
    TiActionSize grow;
    animated(first, 100, 0, 10);
    animated(second, 10, 0, 2);
    animated(grow, 20, 20, 4);
    TiActionSet first_set;
    int first_finished = 0, first_cancelled = 0;
    first_set.OnFinished = [&](TiActionSet*) { ++first_finished; };
    first_set.OnCancelled = [&](TiActionSet*) { ++first_cancelled; };
    first_set.Add(&first);

    // first moves 0 to 100 over ten ticks, 10 a tick; grow widens the control to 20 over four
    // ticks.
    first_set.Execute(director_);
    grow.Execute(director_);
    ASSERT_TRUE(RunTick());
    ASSERT_TRUE(RunTick());
    EXPECT_EQ(target_->Left(), 20);
    // second replaces first at once. first stops and loses its rule, and second starts from 20,
    // where first left the control.
    second.Execute(director_);
    EXPECT_FALSE(first.Running());
    EXPECT_EQ(first.Rule(), nullptr);
    EXPECT_TRUE(grow.Running());  // another kind runs on
    ASSERT_TRUE(RunTick());
    EXPECT_EQ(target_->Left(), 15);  // from 20 towards 10 in two ticks
    ASSERT_TRUE(RunTick());
    EXPECT_EQ(Position(), (Point{10, 0}));
    EXPECT_EQ((Point{target_->Width(), target_->Height()}), (Point{20, 20}));
    while (RunTick()) {
    }
    EXPECT_EQ(first_finished, 0);  // the cancelled run never reports to its set
    EXPECT_EQ(first_cancelled, 0);
    EXPECT_TRUE(first_set.Running());

    // Hiding the target's page drops its rules; the target keeps its value.
    animated(first, 50, 0, 5);
    first.Execute(director_);
    ASSERT_TRUE(RunTick());
    director_->RemoveRulesFor(target_);
    EXPECT_FALSE(first.Running());
    EXPECT_EQ(target_->Left(), 18);
    // Executing again starts from there.
    first.Execute(director_);
    ASSERT_TRUE(RunTick());
    EXPECT_EQ(target_->Left(), 24);
}

TEST_F(ActionTest, AHandlerAtTheEndOfARunMayStartTheNextOne) {
    target_->SetBounds(0, 0, 10, 10);
    TiActionPosition there, back;
    for (auto* a : {&there, &back}) {
        a->SetActionFor(target_);
        a->SetTweening(TiTweeningStyle::tsTime);
        a->SetTime(2);
    }
    there.SetX(10);
    TiActionSet set;
    set.Add(&there);
    int runs = 0;
    // The finishing rule is still in the director when the handler restarts
    // the same action, and then starts another of its kind on the target.
    set.OnFinished = [&](TiActionSet* s) {
        if (++runs < 3) {
            target_->SetLeft(0);
            // Each restart puts the control back at 0, so the set finishes three times in all.
            s->Execute(director_);
        } else {
            // The third finish starts back, which carries the control from 10 to (0, 0).
            back.Execute(director_);
        }
    };
    set.Execute(director_);
    while (RunTick()) {
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(Position(), (Point{0, 0}));
    // Neither the restarts nor back's run leave a rule behind.
    EXPECT_EQ(director_->RuleCount(), 0);
}

TEST_F(ActionTest, ATargetDestroyedDuringARunEndsIt) {
    target_->SetBounds(0, 0, 10, 10);
    TiActionPosition action;
    action.SetActionFor(target_);
    action.SetTweening(TiTweeningStyle::tsTime);
    action.SetTime(5);
    action.SetX(50);
    action.Execute(director_);
    ASSERT_TRUE(RunTick());
    // Deleting the target mid-run clears the action's target, stops it and removes its rule.
    delete target_;
    target_ = nullptr;
    EXPECT_EQ(action.ActionFor(), nullptr);
    EXPECT_FALSE(action.Running());
    EXPECT_EQ(director_->RuleCount(), 0);
}

TEST(ActionTextTest, BarsJoinTextsAndDoubledBarsStayInside) {
    const struct {
        std::vector<std::string> texts;
        std::string joined;
    } cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a|b"},
        {{"a|b", "c"}, "a||b|c"},
        {{"a", ""}, "a|"},
        {{"x|"}, "x||"},
    };
    // Each case is checked both ways. Joining doubles a bar inside a text, and splitting turns a
    // doubled bar back into one and a single bar into a boundary, so "x|" joins to "x||".
    for (const auto& c : cases) {
        EXPECT_EQ(JoinActionTexts(c.texts), c.joined);
        EXPECT_EQ(SplitActionTexts(c.joined), c.texts) << c.joined;
    }
}

TEST_F(ActionTest, TheStoredDataOfASetReadsBackIntoTheSameActions) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterActionClasses(registry);
    auto* image = new TiEffectImage(form_.get());
    image->SetName("image");

    TiActionSet set;
    TiActionPosition move;
    move.SetActionFor(target_);
    move.SetTweening(TiTweeningStyle::tsSpeed);
    move.SetSpeed(2.5);
    move.SetEasing(-40);
    move.SetX(-3);
    move.SetY(12);
    TiActionAlpha fade;
    fade.SetName("fade");
    fade.SetActionFor(image);
    fade.SetTweening(TiTweeningStyle::tsTime);
    fade.SetTime(8);
    fade.SetAmount(255);
    set.Add(&move);
    set.Add(&fade);

    const std::string data = set.DataText(registry);
    // Two stored actions give exactly one bar in the text, which splits back into two pieces.
    EXPECT_EQ(std::count(data.begin(), data.end(), '|'), 1);
    EXPECT_EQ(SplitActionTexts(data).size(), 2u);
    EXPECT_NE(data.find("TiActionPosition"), std::string::npos);
    // The target is stored by its name.
    EXPECT_NE(data.find("ActionFor = target"), std::string::npos);
    EXPECT_EQ(TiActionSet().DataText(registry), "");

    // Read back as a declared property: the targets resolve by name in the
    // declaration's components.
    const platform::ClassInfo& set_class = *registry.Find("TiActionSet");
    TiActionSet copy;
    platform::ReadContext context("scene", nullptr);
    // The set's Data property is written and read back as one declared property of a scene.
    const std::vector<platform::DeclProperty> stored{{"Data", *set_class.FindProperty("Data")->write(set), 1}};
    platform::ReadProperties(copy, set_class, stored, context);
    // Names in the text resolve only here, against the form that owns the target and the image.
    context.ResolveReferences(*form_);
    ASSERT_EQ(copy.Count(), 2);
    const auto* moved = dynamic_cast<const TiActionPosition*>(copy.Action(0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->ActionFor(), target_);
    EXPECT_EQ(moved->Tweening(), TiTweeningStyle::tsSpeed);
    EXPECT_EQ(moved->Speed(), 2.5);
    EXPECT_EQ(moved->Easing(), -40);
    EXPECT_EQ((Point{moved->X(), moved->Y()}), (Point{-3, 12}));
    const auto* faded = dynamic_cast<const TiActionAlpha*>(copy.Action(1));
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(faded->Name(), "fade");
    EXPECT_EQ(faded->ActionFor(), image);
    EXPECT_EQ(faded->Time(), 8u);
    EXPECT_EQ(faded->Amount(), 255);
    // Writing the copy gives the same text, so the round trip loses nothing.
    EXPECT_EQ(copy.DataText(registry), data);

    // An action read from Data that moves to another set is owned there
    // (the sanitizer build reports it otherwise).
    TiActionSet other;
    TiAction* taken = copy.Action(1);
    // Add moves the action out of copy, which no longer counts it.
    other.Add(taken);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(other.Action(0), taken);

    // Errors inside the text name the scene's file and the Data line, not
    // a line inside the piece; damaged pieces and non-action classes too.
    const char* bad_texts[] = {
        "object x: TiEffectImage\nend\n",
        "object x: TiActionPosition\n  Time = 3\n  Colour = 1\nend\n",
        "object x: TiActionPosition\n  Time = \nend\n",
        "object x TiActionPosition\n",
    };
    // Each text must throw a DeclarationError whose message starts with the context's file and its
    // line, 40, whichever part of the text failed.
    for (const char* text : bad_texts) {
        TiActionSet bad;
        platform::ReadContext bad_context("scene.txt", nullptr);
        bad_context.SetLine(40);
        try {
            bad.ReadDataText(text, bad_context, registry);
            ADD_FAILURE() << text;
        } catch (const platform::DeclarationError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("scene.txt:40: ", 0), 0u) << e.what();
        }
    }
}

TEST_F(ActionTest, EasingBeyondItsRangeActsAsTheNearestEnd) {
    TiActionPosition action;
    // Easing is kept within -100..100: 1e9 becomes 100, -250 becomes -100, and 35.5 stays as
    // written.
    for (const auto& [written, kept] : {std::pair{1e9, 100.0}, {-250.0, -100.0}, {35.5, 35.5}}) {
        action.SetEasing(written);
        EXPECT_EQ(action.Easing(), kept) << written;
    }
}

}  // namespace
