// Owners of running rules destroyed from inside a director tick: from the
// end event their own rule fires, or from the tick of another rule before
// or after theirs. The owner's rule must leave with it, no rule may step
// into the dead owner (the sanitizer build catches that), and the other
// rules run on untouched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "animation/action_controls.h"
#include "animation/action_set.h"
#include "animation/transition_push.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/page.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_group.h"
#include "menus_sound/menu.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

// Runs until removed, counting its ticks and stops; its tick may run a
// callback.
class Bystander : public TiRule {
public:
    // Stores references to counters that live in the test body, so both bystanders must be removed
    // before the loop iteration that owns those counters ends.
    Bystander(int& ticks, int& stops, std::function<void()> on_tick)
        : ticks_(ticks), stops_(stops), on_tick_(std::move(on_tick)) {}
    bool Tick() override {
        // The tick is counted before the callback runs, so the tick in which a bystander destroys
        // the owner still counts toward the ticks + 1 checked at the end.
        ++ticks_;
        if (on_tick_) on_tick_();
        return true;
    }
    void Start() override {}
    // Each stop is counted, and the test expects zero in total. Dropping the dead owner's rule
    // must not stop either neighbour.
    void Stop() override { ++stops_; }
    // Never claims to refer to any persistent object.
    bool RefersTo(const platform::Persistent*) const override { return false; }

private:
    int& ticks_;
    int& stops_;
    std::function<void()> on_tick_;
};

class Panel : public TiControl {
public:
    using TiControl::TiControl;
    void Paint(TiBitmap24&) override {}
};

// Where the owner is destroyed from: its own end event, the tick of the rule added just before its
// rule, or the tick of the rule added just after it.
enum class Killer { EndEvent, EarlierRule, LaterRule };

class RuleLifetimeTest : public ::testing::Test {
protected:
    // app_ is declared before form_, so the headless application is built before any control and
    // destroyed after all of them. The pages host and the menu share the fixture's one director,
    // so each starter's rule lands in the director the test ticks.
    RuleLifetimeTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        form_.SetBounds(0, 0, 200, 100);
        director_ = new TiDirector(&form_);
        host_ = new TiPages(&form_);
        host_->SetBounds(0, 0, 200, 100);
        host_->SetParent(&form_);
        host_->SetDirector(director_);
        page_ = new TiPage(&form_);
        page_->SetParent(host_);
        page_->SetBounds(0, 0, 200, 100);
        panel_ = new Panel(&form_);
        panel_->SetParent(page_);
        panel_->SetBounds(0, 0, 20, 20);
        menu_ = new TiMenu(&form_);
        menu_->SetDirector(director_);
    }

    // Each starter puts one owner's rule into the director. With end_event
    // the run is short and its end event destroys the owner; else the run
    // outlasts the test. destroy_ is how the owner goes.
    void StartTransition(bool end_event) {
        transition_ = std::make_unique<TiTransitionPush>();
        // With one step the run finishes within the five-tick limit and fires OnFinish. With 50
        // steps it cannot finish before the owner is destroyed by a bystander.
        transition_->SetSteps(end_event ? 1 : 50);
        transition_->Host = page_;
        // The finish callback resets transition_ while that transition is still inside its own
        // finish path. This is the case the sanitizer build watches.
        if (end_event) transition_->OnFinish = [this](TiTransition*) { DestroyOwner(); };
        transition_->Start();
        // destroy_ is set last, after the rule is running. An empty destroy_ is what both
        // DestroyOwner and the test loop read as "no live owner".
        destroy_ = [this] { transition_.reset(); };
    }
    void StartGroupRun(bool end_event) {
        // The group is deleted only through destroy_, never by the fixture.
        auto* group = new TiEffectGroup(&form_);
        group->SetParent(page_);
        group->SetBounds(0, 0, 40, 20);
        group->TransitionEject().SetSteps(end_event ? 1 : 50);
        if (end_event) group->OnTransitionEject = [this](platform::Component*) { DestroyOwner(); };
        group->StartEject();
        destroy_ = [group] { delete group; };
    }
    void StartAction(bool end_event) {
        action_ = std::make_unique<TiActionPosition>();
        Aim(*action_, end_event);
        set_.Add(action_.get());
        // set_ is one fixture member reused by every action case in the loop. Clearing OnFinished
        // keeps a destroying handler left by the end-event case from firing in the
        // bystander-killer cases.
        set_.OnFinished = nullptr;
        if (end_event) set_.OnFinished = [this](TiActionSet*) { DestroyOwner(); };
        set_.Execute(director_);
        destroy_ = [this] { action_.reset(); };
    }
    void StartMenuItem(bool end_event) {
        auto* item = new TiMenuItem(&form_);
        item->SetMenu(menu_);
        auto* slide = new TiActionPosition(item);  // goes with the item
        Aim(*slide, end_event);
        item->Ejecting().Add(slide);
        if (end_event) item->AfterEjecting = [this](platform::Component*) { DestroyOwner(); };
        item->DoEject();
        destroy_ = [item] { delete item; };
    }
    // Has no end event. The flag is ignored, and the case table marks it so the EndEvent
    // combination is skipped.
    void StartChromePulse(bool) {
        auto* chrome = new TiChrome(&form_);
        chrome->SetParent(page_);
        chrome->SetBounds(0, 0, 8, 4);
        // The rule count assertion in the test expects this call to have put exactly one rule into
        // the director.
        chrome->Shown();
        destroy_ = [chrome] { delete chrome; };
    }

    // A slide of the panel from the left edge over two ticks, or over many.
    void Aim(TiActionPosition& action, bool short_run) {
        // Resets the panel each time, so every slide starts from x = 0 whatever an earlier case
        // left.
        panel_->SetLeft(0);
        action.SetActionFor(panel_);
        action.SetTweening(TiTweeningStyle::tsTime);
        // Two time units for the short run, 50 for the run meant to outlast the test.
        action.SetTime(short_run ? 2 : 50);
        action.SetX(100);
    }

    // The destroyer is moved out and destroy_ cleared before it runs. A second call made while the
    // owner is being destroyed then finds destroy_ empty and returns. The test loop also stops
    // ticking once destroy_ is empty.
    void DestroyOwner() {
        if (!destroy_) return;
        const std::function<void()> destroy = std::move(destroy_);
        destroy_ = nullptr;
        destroy();
    }

    platform::Application app_;
    TiForm form_;
    TiDirector* director_;
    TiPages* host_;
    TiPage* page_;
    Panel* panel_;
    TiMenu* menu_;
    std::unique_ptr<TiTransition> transition_;
    std::unique_ptr<TiActionPosition> action_;
    // set_ is declared after form_, so it is destroyed before the form.
    TiActionSet set_;
    std::function<void()> destroy_;
};

TEST_F(RuleLifetimeTest, AnOwnerDestroyedInsideATickTakesOnlyItsOwnRuleAlong) {
    const struct {
        std::string owner;
        std::function<void(bool end_event)> start;
        bool has_end_event;
    } owners[] = {
        {"transition", [this](bool e) { StartTransition(e); }, true},
        {"group run", [this](bool e) { StartGroupRun(e); }, true},
        {"action", [this](bool e) { StartAction(e); }, true},
        {"menu item", [this](bool e) { StartMenuItem(e); }, true},
        {"chrome pulse", [this](bool e) { StartChromePulse(e); }, false},
    };
    const struct {
        std::string name;
        Killer killer;
    } killers[] = {
        {"from its end event", Killer::EndEvent},
        {"from an earlier rule", Killer::EarlierRule},
        {"from a later rule", Killer::LaterRule},
    };
    for (const auto& o : owners) {
        for (const auto& k : killers) {
            // The chrome pulse has only the two bystander killers, giving 4 × 3 + 2 = 14
            // combinations.
            if (k.killer == Killer::EndEvent && !o.has_end_event) continue;
            SCOPED_TRACE(o.owner + " destroyed " + k.name);
            int first_ticks = 0, first_stops = 0, last_ticks = 0, last_stops = 0;
            // Only the bystander at the chosen place gets the destroying callback. In the EndEvent
            // case both get none.
            auto killer_for = [&](Killer place) -> std::function<void()> {
                if (place != k.killer) return nullptr;
                return [this] { DestroyOwner(); };
            };
            // Adding one bystander, then the owner, then the other bystander puts the owner's rule
            // between them. The count of 3 asserts that placement.
            TiRuleHandle first = director_->AddRule(
                std::make_unique<Bystander>(first_ticks, first_stops, killer_for(Killer::EarlierRule)));
            // Only the EndEvent case gets the short run. The other cases use the long run, so only
            // the bystander can end the owner.
            o.start(k.killer == Killer::EndEvent);
            TiRuleHandle last = director_->AddRule(
                std::make_unique<Bystander>(last_ticks, last_stops, killer_for(Killer::LaterRule)));
            ASSERT_EQ(director_->RuleCount(), 3) << "the owner's rule runs between the two";
            ASSERT_TRUE(destroy_);

            int ticks = 0;
            // At most five ticks, stopping as soon as the owner is gone. A bystander killer ends
            // the loop after one tick.
            while (destroy_ && ticks < 5) {
                director_->DoTick();
                ++ticks;
            }
            EXPECT_FALSE(destroy_) << "the owner was not destroyed";
            ASSERT_EQ(director_->RuleCount(), 2) << "the owner's rule is gone after the tick";
            EXPECT_EQ(director_->Rule(0), first.Get());
            EXPECT_EQ(director_->Rule(1), last.Get());
            director_->DoTick();  // the next tick steps the others only
            // Each bystander is stepped once per loop tick plus the extra tick. For example, a
            // killer from an earlier rule gives ticks = 1, so 2 is expected.
            EXPECT_EQ(first_ticks, ticks + 1);
            EXPECT_EQ(last_ticks, ticks + 1);
            EXPECT_EQ(first_stops + last_stops, 0) << "nothing else stopped";
            // Removing both handles empties the director before the next combination adds three
            // rules again.
            first.Remove();
            last.Remove();
            EXPECT_EQ(director_->RuleCount(), 0);
        }
    }
}

}  // namespace
