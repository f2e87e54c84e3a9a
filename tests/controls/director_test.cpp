#include "controls/director.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/form.h"
#include "controls/timer.h"
#include "platform/exception.h"
#include "platform/timer.h"
#include "platform/headless/headless_backend.h"

namespace {

// Records what the director does with it.
class CountingRule : public TiRule {
public:
    CountingRule(std::vector<std::string>& log, std::string name, int ticks, const platform::Persistent* target = nullptr)
        : log_(log), name_(std::move(name)), ticks_left_(ticks), target_(target) {}
    ~CountingRule() override { log_.push_back(name_ + " freed"); }

    bool Tick() override {
        log_.push_back(name_ + " tick");
        const bool more = --ticks_left_ > 0;
        // A copy runs: the callback may destroy this rule.
        if (on_tick) {
            const std::function<void()> callback = on_tick;
            callback();
        }
        return more;
    }
    void Start() override { log_.push_back(name_ + " start"); }
    void Stop() override { log_.push_back(name_ + " stop"); }
    bool RefersTo(const platform::Persistent* object) const override { return object == target_; }

    std::function<void()> on_tick;

private:
    std::vector<std::string>& log_;
    std::string name_;
    int ticks_left_;
    const platform::Persistent* target_;
};

class DirectorTest : public ::testing::Test {
protected:
    TiRuleHandle Add(const std::string& name, int ticks, const platform::Persistent* target = nullptr) {
        return director_->AddRule(std::make_unique<CountingRule>(log_, name, ticks, target));
    }
    static CountingRule& Counting(const TiRuleHandle& handle) { return *static_cast<CountingRule*>(handle.Get()); }

    DirectorTest()
        : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)),
          form_(new TiForm), director_(new TiDirector(form_.get())) {}

    // Moves the clock and lets the director's worker do what that allows.
    void Advance(uint64_t ms) {
        for (uint64_t i = 0; i < ms; ++i) {
            backend_->AdvanceClock(1);
            backend_->WaitForSleepers(director_->Timer()->Enabled() ? 1 : 0);
        }
    }
    void Settle() { backend_->WaitForSleepers(director_->Timer()->Enabled() ? 1 : 0); }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<TiForm> form_;
    TiDirector* director_;  // owned by the form
    std::vector<std::string> log_;
};

TEST_F(DirectorTest, TicksStepRulesInOrderAndDropFinishedOnesAfterTheTick) {
    EXPECT_FALSE(director_->AddRule(nullptr));
    Add("once", 1);
    TiRuleHandle twice = Add("twice", 2);
    EXPECT_EQ(director_->RuleCount(), 2);
    Counting(twice).on_tick = [&] {
        Add("late", 1);  // stepped in the same tick
        Counting(twice).on_tick = nullptr;
    };
    director_->DoTick();
    // Stop comes as a rule leaves the list, its destruction once the tick is over.
    EXPECT_EQ(log_, (std::vector<std::string>{"once start", "twice start", "once tick", "once stop", "twice tick",
                                              "late start", "late tick", "late stop", "once freed", "late freed"}));
    log_.clear();
    director_->DoTick();
    EXPECT_EQ(log_, (std::vector<std::string>{"twice tick", "twice stop", "twice freed"}));
    EXPECT_FALSE(twice);
    EXPECT_EQ(director_->RuleCount(), 0);
    EXPECT_FALSE(director_->Timer()->Enabled());  // no rules, no hooks
}

TEST_F(DirectorTest, ARuleRemovedFromItsOwnTickLivesUntilTheTickEnds) {
    TiRuleHandle finishing = Add("finishing", 5);
    Counting(finishing).on_tick = [&] {
        finishing.Remove();  // its owner lets it go as it ends
        log_.push_back("removed");
    };
    TiRuleHandle other = Add("other", 3);
    director_->DoTick();
    EXPECT_EQ(log_, (std::vector<std::string>{"finishing start", "other start", "finishing tick", "finishing stop",
                                              "removed", "other tick", "finishing freed"}));
    EXPECT_FALSE(finishing);
    ASSERT_EQ(director_->RuleCount(), 1);
    EXPECT_EQ(director_->Rule(0), other.Get());
    other.Remove();
}

TEST_F(DirectorTest, ARuleThatEndsAfterRemovingAnEarlierOneIsDropped) {
    TiRuleHandle earlier = Add("earlier", 5);
    TiRuleHandle ending = Add("ending", 1);
    Counting(ending).on_tick = [&] { earlier.Remove(); };
    TiRuleHandle after = Add("after", 5);
    director_->DoTick();
    ASSERT_EQ(director_->RuleCount(), 1);
    EXPECT_EQ(director_->Rule(0), after.Get());
    EXPECT_EQ(log_.back(), "ending freed");
    EXPECT_EQ(log_[log_.size() - 3], "after tick");
    after.Remove();
}

TEST_F(DirectorTest, RulesLeaveAtOnceOutsideATickAndHandlesEmpty) {
    platform::Persistent page;
    Add("a", 5, &page);
    Add("b", 5, &page);
    TiRuleHandle owned = Add("c", 5);
    director_->RemoveRulesFor(&page);
    EXPECT_EQ(director_->RuleCount(), 1);
    owned.Remove();
    EXPECT_EQ(director_->RuleCount(), 0);
    EXPECT_FALSE(owned);
    owned.Remove();  // gone already: nothing
    EXPECT_EQ(log_, (std::vector<std::string>{"a start", "b start", "c start", "a stop", "a freed", "b stop",
                                              "b freed", "c stop", "c freed"}));
    director_->DeleteRule(3);  // outside the list: nothing

    // A director that goes takes its rules along; their handles empty.
    auto* short_lived = new TiDirector(form_.get());
    TiRuleHandle orphan = short_lived->AddRule(std::make_unique<CountingRule>(log_, "d", 5));
    delete short_lived;
    EXPECT_FALSE(orphan);
    EXPECT_EQ(log_.back(), "d freed");
    orphan.Remove();
}

TEST_F(DirectorTest, HooksRunAroundTheRules) {
    int marker = 0;
    director_->OnTimer = [&](platform::Component*) { log_.push_back("event"); };
    director_->SetBeforeTick([&] { log_.push_back("present"); }, &marker);
    director_->SetAfterTick([&] { log_.push_back("compose"); }, &marker);
    EXPECT_EQ(director_->BeforeTickObject(), &marker);
    EXPECT_EQ(director_->AfterTickObject(), &marker);
    TiRuleHandle rule = Add("rule", 5);
    log_.clear();
    director_->DoTick();
    EXPECT_EQ(log_, (std::vector<std::string>{"event", "present", "rule tick", "compose"}));
    director_->SetBeforeTick(nullptr, nullptr);
    director_->SetAfterTick(nullptr, nullptr);
    EXPECT_EQ(director_->BeforeTickObject(), nullptr);
    rule.Remove();
}

// The director's worker runs on the headless clock: it is there exactly
// while the director is awake, and a sleeping director posts nothing
// however far the clock moves.
TEST_F(DirectorTest, WithoutRulesTheDirectorSleepsAndARuleWakesItAtOnce) {
    int ticks = 0;
    director_->OnTimer = [&](platform::Component*) { ++ticks; };
    director_->SetBeforeTick([] {}, this);  // hooks alone are no work
    director_->SetAfterTick([] {}, this);
    EXPECT_FALSE(director_->Awake());
    Settle();
    EXPECT_EQ(backend_->Sleepers(), 0) << "no worker thread while asleep";
    Advance(5000);
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 0);

    TiRuleHandle rule = Add("two", 2);
    EXPECT_TRUE(director_->Awake());
    Settle();
    EXPECT_EQ(app_.PendingCount(), 1u) << "the first tick is posted without waiting for the pace";
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    Advance(director_->Interval());
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(rule);
    // The tick that finished the last rule put the director to sleep.
    EXPECT_FALSE(director_->Awake());
    EXPECT_EQ(backend_->Sleepers(), 0);
    Advance(5000);
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 2);

    // Woken again, it ticks again at once.
    Add("again", 1);
    Settle();
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(director_->Awake());
}

// What input, a platform timer or posted work change while the director
// sleeps is composed and presented as the loop's queue runs empty; while it
// is awake only its ticks do that.
TEST_F(DirectorTest, ASleepingDirectorFlushesItsHooksWhenTheQueueRunsEmpty) {
    director_->SetBeforeTick([&] { log_.push_back("present"); }, this);
    director_->SetAfterTick([&] { log_.push_back("compose"); }, this);

    app_.PostTask([&] { log_.push_back("task"); });
    app_.ProcessMessages();
    EXPECT_EQ(log_, (std::vector<std::string>{"task", "compose", "present"}));

    log_.clear();
    platform::Timer timer;
    timer.SetInterval(1000);
    timer.OnTimer = [&](platform::Timer*) { log_.push_back("timer"); };
    backend_->AdvanceClock(1000);
    app_.ProcessMessages();
    EXPECT_EQ(log_, (std::vector<std::string>{"timer", "compose", "present"}));
    timer.SetEnabled(false);

    // Awake, the hooks run in ticks only; the tick that ends the last rule
    // composes, and its frame is presented as the queue runs empty.
    log_.clear();
    Add("rule", 2);
    Settle();
    app_.ProcessMessages();
    Advance(director_->Interval());
    app_.ProcessMessages();
    EXPECT_EQ(log_, (std::vector<std::string>{"rule start", "present", "rule tick", "compose", "present", "rule tick",
                                              "rule stop", "compose", "rule freed", "compose", "present"}));
    director_->SetBeforeTick(nullptr, nullptr);
    director_->SetAfterTick(nullptr, nullptr);
    log_.clear();
    app_.PostTask([] {});
    app_.ProcessMessages();
    EXPECT_TRUE(log_.empty());
}

TEST_F(DirectorTest, IntervalKeepsTheLow16Bits) {
    EXPECT_EQ(director_->Interval(), 40u);
    director_->SetInterval(70000);
    EXPECT_EQ(director_->Interval(), 4464u);
}

TEST_F(DirectorTest, TimersNeedAMainWindowOfTheFramework) {
    const std::string message = "TiTimer mo\xBF" "e by\xE6 u\xBFywany tylko na TiForm.";
    platform::Form plain;
    try {
        TiDirector director(&plain);
        FAIL() << "a director on a plain form";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.what(), message);
    }
    EXPECT_THROW({ TiTimer orphan(nullptr); }, platform::Exception);
}

TEST_F(DirectorTest, TheWorkerPacesTicksAndNeverQueuesMoreThanOne) {
    director_->SetInterval(25);
    int ticks = 0;
    director_->OnTimer = [&](platform::Component*) { ++ticks; };
    TiRuleHandle endless = Add("endless", 1 << 30);
    Settle();
    // The first tick comes at once.
    EXPECT_EQ(app_.PendingCount(), 1u);
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    Advance(24);
    EXPECT_EQ(app_.PendingCount(), 0u);
    Advance(1);
    EXPECT_EQ(app_.PendingCount(), 1u);
    // A main thread busy for 300 ms: still one tick pending, no burst after.
    Advance(300);
    EXPECT_EQ(app_.PendingCount(), 1u);
    // Handling the late tick re-arms the worker, which posts the next one at
    // once; the loop below may already handle that one as well.
    app_.ProcessMessages();
    Settle();
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 3);  // the late tick and one more at once, no burst...
    Advance(24);
    EXPECT_EQ(app_.PendingCount(), 0u);  // ...and the pace resumes from there
    Advance(1);
    EXPECT_EQ(app_.PendingCount(), 1u);
    // Without rules or hooks the timer stops after its next tick.
    endless.Remove();
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(director_->Timer()->Enabled());
}

TEST_F(DirectorTest, StaleTicksAreDroppedAndRearmingLetsTheWorkerPost) {
    int ticks = 0;
    director_->OnTimer = [&](platform::Component*) { ++ticks; };
    TiRuleHandle endless = Add("endless", 1 << 30);
    Settle();
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    // A message while the worker may already post again is stale.
    app_.Post(form_->WindowHandle(), TiForm::kTickMessage, reinterpret_cast<intptr_t>(director_->Timer()), 0);
    app_.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    form_->SetShowing(true);  // re-arms every registered timer
    EXPECT_TRUE(director_->Timer()->Ready());
    endless.Remove();
}

TEST_F(DirectorTest, AFailingTickStillRearmsTheWorker) {
    director_->OnTimer = [](platform::Component*) { throw std::runtime_error("tick failed"); };
    TiRuleHandle endless = Add("endless", 1 << 30);
    Settle();
    app_.ProcessMessages();
    EXPECT_EQ(backend_->Errors(), std::vector<std::string>{"tick failed"});
    EXPECT_TRUE(director_->Timer()->Ready());
    endless.Remove();
}

}  // namespace
