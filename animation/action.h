#pragma once
// TiAction: moves one property of one object from where it stands to an end
// value over a number of director ticks, with an optional easing profile.
// The concrete kinds (position, size, scroll, alpha) say what they move;
// this base finds the step count, runs the steps through a TiRuleAction and
// lets a newer action of the same kind on the same object take over.
#include <algorithm>
#include <memory>
#include <string>

#include "controls/rule.h"
#include "platform/component.h"

class TiActionSet;
class TiDirector;
class TiRuleAction;

// Scoped: the transition styles own the plain name tsNone.
enum class TiTweeningStyle { tsNone, tsTime, tsSpeed };

// The motion along one distance: start speed and acceleration per tick, and
// the number of ticks (at least 1).
struct TiTween {
    double start_speed = 0;
    double acceleration = 0;
    unsigned steps = 1;

    // Where the motion stands after step ticks, before rounding.
    double At(unsigned step) const {
        const double k = step;
        return start_speed * k + acceleration * k * k / 2;
    }
};

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double value);

class TiAction : public platform::Component {
public:
    explicit TiAction(platform::Component* owner = nullptr);
    ~TiAction() override;

    platform::Persistent* ActionFor() const { return action_for_; }
    // Ignored unless object is none or Accepts it.
    void SetActionFor(platform::Persistent* object);
    TiTweeningStyle Tweening() const { return tweening_; }
    void SetTweening(TiTweeningStyle value) { tweening_ = value; }
    double Easing() const { return easing_; }
    // -100..100; values beyond are taken as the nearest end.
    void SetEasing(double value) { easing_ = std::clamp(value, -100.0, 100.0); }
    unsigned Time() const { return time_; }
    void SetTime(unsigned value) { time_ = value; }
    double Speed() const { return speed_; }
    void SetSpeed(double value) { speed_ = value; }

    bool Running() const { return running_; }
    unsigned StepsDone() const { return steps_done_; }
    unsigned StepCount() const { return step_count_; }
    TiActionSet* ActionSet() const { return action_set_; }
    // The rule stepping the run, none when no run is on the director.
    TiRuleAction* Rule() const;
    const TiAction* Snapshot() const { return snapshot_.get(); }

    // Starts a run from where the target stands. Without a director only an
    // earlier run's rule is dropped.
    void Execute(TiDirector* director);
    // Ends a run early; the target keeps the value it has reached.
    void Cancel();
    // One tick of the run; false once the end value is written.
    bool Step();

    virtual void Start() { running_ = true; }
    virtual void Stop() { running_ = false; }
    virtual bool Accepts(const platform::Persistent* object) const = 0;
    // Copies the target's current values into the end-value properties.
    virtual void Capture() = 0;
    // Writes the end values to the target at once.
    virtual void ApplyNow() = 0;
    // The action kind's word, for display.
    virtual std::string Description() const = 0;

    // The motion of one distance by Tweening, Easing, Time and Speed.
    TiTween ComputeTween(double target, double start) const;

protected:
    // Writes the value of step StepsDone; at or beyond StepCount the exact
    // end value.
    virtual void ApplyStep() = 0;
    // Takes a snapshot of the target and computes the run.
    virtual void Prepare();
    // A default-initialised instance of the action's own class.
    virtual std::unique_ptr<TiAction> CreateBlank() const = 0;
    void SetStepCount(unsigned count) { step_count_ = count; }

    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    friend class TiActionSet;
    void DropRule();

    TiTweeningStyle tweening_ = TiTweeningStyle::tsNone;
    double easing_ = 0;
    unsigned time_ = 0;
    double speed_ = 0;
    TiRuleHandle rule_;
    TiDirector* director_ = nullptr;
    platform::Persistent* action_for_ = nullptr;
    bool running_ = false;
    std::unique_ptr<TiAction> snapshot_;
    unsigned steps_done_ = 0;
    unsigned step_count_ = 0;
    TiActionSet* action_set_ = nullptr;
};

// The director rule that steps a running action. The action takes it out
// before a new run and as it dies, so the rule never outlives its action in
// the list.
class TiRuleAction : public TiRule {
public:
    explicit TiRuleAction(TiAction& action) : action_(action) {}

    TiAction* Action() const { return &action_; }

    bool Tick() override;
    void Start() override;
    void Stop() override;
    bool RefersTo(const platform::Persistent* object) const override;

private:
    TiAction& action_;
};
