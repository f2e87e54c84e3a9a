#include "animation/action.h"

#include <cmath>
#include <limits>

#include "animation/action_set.h"
#include "controls/director.h"

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

TiAction::TiAction(platform::Component* owner) : Component(owner) {}

TiAction::~TiAction() {
    BeginDestruction();
    DropRule();
    snapshot_.reset();
    if (action_set_) action_set_->Remove(this);
}

void TiAction::SetActionFor(platform::Persistent* object) {
    if (object && !Accepts(object)) return;
    if (auto* old = dynamic_cast<platform::Component*>(action_for_)) RemoveFreeNotification(old);
    action_for_ = object;
    if (auto* target = dynamic_cast<platform::Component*>(object)) FreeNotification(target);
}

void TiAction::Notification(platform::Component* component, platform::Operation operation) {
    Component::Notification(component, operation);
    if (operation != platform::Operation::Remove || component != action_for_) return;
    // The target is going: a run on it cannot go on.
    DropRule();
    director_ = nullptr;
    running_ = false;
    action_for_ = nullptr;
}

// The rule leaves its director (its Stop clears Running). Dropped from
// inside its own tick (a handler at the end of the run starts a new one or
// destroys the action), the rule only returns from that tick.
void TiAction::DropRule() { rule_.Remove(); }

TiRuleAction* TiAction::Rule() const { return static_cast<TiRuleAction*>(rule_.Get()); }

TiTween TiAction::ComputeTween(double target, double start) const {
    const double d = target - start;
    TiTween tween;
    if (tweening_ == TiTweeningStyle::tsTime && time_ > 0) {
        const double mean = d / time_;
        const double vs = (100 - easing_) * (mean / 100);
        const double ve = (100 + easing_) * (mean / 100);
        tween.start_speed = vs;
        tween.acceleration = (ve - vs) / time_;
        tween.steps = time_;
        return tween;
    }
    if (tweening_ == TiTweeningStyle::tsSpeed && speed_ > 0) {
        double vs = (100 - easing_) * (speed_ / 100);
        double ve = (100 + easing_) * (speed_ / 100);
        const double s = 2 * d / (vs + ve);
        if (s != 0 && std::isfinite(s)) {
            tween.acceleration = (ve - vs) / s;
            if (s < 0) vs = -vs;
            tween.start_speed = vs;
            // A distance shorter than half a tick's travel rounds to no
            // step at all, which would never write the end value: it takes
            // one. The count is rounded in doubles, so a huge one saturates
            // instead of overflowing an int.
            const double steps = std::abs(std::nearbyint(s));
            tween.steps = steps < 1 ? 1u
                          : steps >= static_cast<double>(std::numeric_limits<unsigned>::max())
                              ? std::numeric_limits<unsigned>::max()
                              : static_cast<unsigned>(steps);
            return tween;
        }
    }
    tween.start_speed = d;
    tween.acceleration = 0;
    tween.steps = 1;
    return tween;
}

void TiAction::Prepare() {
    snapshot_.reset();
    snapshot_ = CreateBlank();
    snapshot_->SetActionFor(action_for_);
    snapshot_->Capture();
}

void TiAction::Execute(TiDirector* director) {
    DropRule();
    director_ = director;
    if (!director) return;
    // One object never runs two actions of the same kind: the newer one
    // takes over from where the object stands.
    for (int i = 0; i < director->RuleCount(); ++i) {
        auto* rule = dynamic_cast<TiRuleAction*>(director->Rule(i));
        if (!rule) continue;
        TiAction* other = rule->Action();
        if (other->action_for_ == action_for_ && typeid(*other) == typeid(*this)) {
            other->Cancel();
            break;
        }
    }
    Prepare();
    steps_done_ = 0;
    if (step_count_ < 2) {
        Start();
        Step();
        return;
    }
    rule_ = director->AddRule(std::make_unique<TiRuleAction>(*this));
}

bool TiAction::Step() {
    ++steps_done_;
    if (step_count_ != 0) ApplyStep();
    if (steps_done_ < step_count_) return true;
    running_ = false;
    if (action_set_) action_set_->ActionFinished(this);
    return false;
}

void TiAction::Cancel() {
    DropRule();
    director_ = nullptr;
}

// The step may end the run and a handler may then drop the rule or destroy
// the action: nothing of the action is touched after it.
bool TiRuleAction::Tick() { return action_.Step(); }

void TiRuleAction::Start() { action_.Start(); }

void TiRuleAction::Stop() { action_.Stop(); }

bool TiRuleAction::RefersTo(const platform::Persistent* object) const { return action_.ActionFor() == object; }
