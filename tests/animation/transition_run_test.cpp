// Running transitions through the director of their host: when steps come
// and when OnFinish does, what Start, Stop and destruction do to the rule,
// and how a step is repainted.
#include <gtest/gtest.h>

#include "animation/transition_alpha.h"
#include "animation/transition_push.h"
#include "controls/director.h"
#include "controls/form.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "transition_test_support.h"

namespace {

using namespace transition_test;

class TransitionRun : public ::testing::Test {
protected:
    TransitionRun()
        : app_(std::make_unique<platform::HeadlessBackend>()),
          form_(new TiForm),
          director_(new TiDirector(form_.get())),
          host_(director_) {}

    // Runs ticks until OnFinish; returns the tick it came in (0: never).
    int TicksToFinish(TiTransition& t, int limit = 100) {
        int finishedAt = 0;
        int finishes = 0;
        int tick = 0;
        t.OnFinish = [&](TiTransition* sender) {
            EXPECT_EQ(sender, &t);
            finishedAt = tick;
            ++finishes;
        };
        while (director_->RuleCount() > 0 && tick < limit) {
            ++tick;
            director_->DoTick();
        }
        EXPECT_LE(finishes, 1);
        return finishedAt;
    }

    platform::Application app_;
    std::unique_ptr<TiForm> form_;
    TiDirector* director_;  // owned by the form
    RecordingHost host_;
};

TEST_F(TransitionRun, PlainTransitionFinishesAtTheFirstTickWhateverItsSteps) {
    TiTransitionProperty property;  // tsNone
    property.Steps = 10;
    auto t = property.CreateTransition();
    t->Host = &host_;
    t->Start();
    EXPECT_EQ(director_->RuleCount(), 1);
    EXPECT_EQ(TicksToFinish(*t), 1);
    EXPECT_EQ(t->Step(), 0);
    EXPECT_EQ(director_->RuleCount(), 0);
}

TEST_F(TransitionRun, FiveStepAlphaDrawsStepsOneToFiveAndFinishesAtTheSixthTick) {
    TiTransitionAlpha alpha;
    alpha.SetSteps(5);
    alpha.Host = &host_;
    std::vector<int> steps;
    director_->OnTimer = [&](platform::Component*) { steps.push_back(alpha.Step()); };
    alpha.Start();
    EXPECT_EQ(host_.whole, 1);  // Start writes step 0, which repaints the host
    EXPECT_EQ(TicksToFinish(alpha), 6);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // the step each tick started with
    EXPECT_EQ(host_.whole, 6);  // every step repaints the whole host
    EXPECT_TRUE(host_.regions.empty());
    // Finished, it still paints its last step.
    EXPECT_EQ(alpha.Step(), 5);
}

TEST_F(TransitionRun, StartingAgainBeginsFromStepZero) {
    TiTransitionPush push;
    push.SetSteps(3);
    push.Host = &host_;
    push.Start();
    EXPECT_EQ(TicksToFinish(push), 4);
    push.Start();
    EXPECT_EQ(push.Step(), 0);
    EXPECT_EQ(TicksToFinish(push), 4);
}

TEST_F(TransitionRun, StopAndDestructionTakeTheRuleOutOfTheDirector) {
    auto push = std::make_unique<TiTransitionPush>();
    push->SetSteps(10);
    push->Host = &host_;
    push->Start();
    push->Start();  // already running: no second rule
    EXPECT_EQ(director_->RuleCount(), 1);
    director_->DoTick();
    push->Stop();
    EXPECT_EQ(director_->RuleCount(), 0);
    EXPECT_EQ(push->Step(), 1);  // stopped where it was
    push->Start();
    director_->DoTick();
    push.reset();  // destroyed while running
    EXPECT_EQ(director_->RuleCount(), 0);
    director_->DoTick();
}

TEST_F(TransitionRun, AHostMayDestroyTheTransitionWhenItFinishes) {
    auto owned = std::make_unique<TiTransitionPush>();
    owned->SetSteps(1);
    owned->Host = &host_;
    bool finished = false;
    owned->OnFinish = [&owned, &finished](TiTransition*) {
        owned.reset();
        finished = true;  // the handler goes on after its transition is gone
    };
    owned->Start();
    director_->DoTick();
    director_->DoTick();
    EXPECT_TRUE(finished);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(director_->RuleCount(), 0);
}

TEST_F(TransitionRun, AHostWithoutADirectorRunsNothing) {
    RecordingHost lonely;
    TiTransitionPush push;
    push.Host = &lonely;
    bool finished = false;
    push.OnFinish = [&](TiTransition*) { finished = true; };
    push.Start();
    EXPECT_EQ(director_->RuleCount(), 0);
    push.Stop();
    EXPECT_FALSE(finished);
}

TEST_F(TransitionRun, AdvanceStepsWithoutADirectorToo) {
    TiTransitionPush push;
    push.SetSteps(2);
    int finishes = 0;
    push.OnFinish = [&](TiTransition*) { ++finishes; };
    EXPECT_TRUE(push.Advance());
    EXPECT_TRUE(push.Advance());
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(push.Advance());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(push.Step(), 2);
}

}  // namespace
