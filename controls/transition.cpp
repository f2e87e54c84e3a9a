#include "controls/transition.h"

#include <typeinfo>

#include "controls/control.h"
#include "controls/director.h"
#include "controls/transition_math.h"
#include "controls/win_control.h"
#include "platform/exception.h"
#include "platform/host.h"

namespace {

TiTransitionMaker transition_maker = nullptr;

}  // namespace

void SetTransitionMaker(TiTransitionMaker maker) { transition_maker = maker; }

std::unique_ptr<TiTransition> TiTransitionProperty::CreateTransition() const {
    if (transition_maker) return transition_maker(*this);
    if (Style != tsNone) throw platform::Exception("Transition styles need the animation layer's maker installed");
    auto transition = std::make_unique<TiTransition>();
    transition->SetSteps(Steps);
    return transition;
}

bool TiTransitionRule::Tick() { return transition_.Advance(); }

void TiTransitionRule::Start() { transition_.SetStep(0); }

TiTransition::TiTransition() = default;

// The rule leaves its director through its handle, so a host that is
// already gone is never walked.
TiTransition::~TiTransition() { rule_.Remove(); }

void TiTransition::SetStep(int step) {
    step_ = step;
    InvalidateHost();
}

void TiTransition::PaintToWindow(platform::DeviceContext&) {}

void TiTransition::PaintInto(TiBitmap24&, const TiRect&) {}

bool TiTransition::Advance() {
    // The plain transition (tsNone) has no steps to show: it finishes at
    // its first tick whatever its Steps.
    if (step_ != steps_ && typeid(*this) != typeid(TiTransition)) {
        SetStep(step_ + 1);
        return true;
    }
    // The rule leaves the director first, and a copy of the handler runs, so
    // a host may destroy the transition in its handler.
    rule_.Remove();
    if (OnFinish) {
        const auto finish = OnFinish;
        finish(this);
    }
    return false;
}

// A started transition is not started again: its run goes on.
void TiTransition::Start() {
    if (rule_) return;
    if (TiDirector* director = FindDirectorFor(Host, true))
        rule_ = director->AddRule(std::make_unique<TiTransitionRule>(*this));
}

void TiTransition::Stop() { rule_.Remove(); }

bool TiTransition::NormalizeStep() {
    if (steps_ < 1) return false;
    if (step_ < 0) SetStep(0);
    if (step_ > steps_) SetStep(steps_);
    return true;
}

int TiTransition::Portion(int extent, int part) const {
    return RoundRatio(static_cast<int64_t>(extent) * part, steps_);
}

bool TiTransition::HostTakesRegions() const {
    return dynamic_cast<TiControl*>(Host) != nullptr || dynamic_cast<TiWinControl*>(Host) != nullptr;
}

void TiTransition::InvalidateHost(const TiRect& rect) {
    if (auto* control = dynamic_cast<TiControl*>(Host)) {
        control->InvalidateLocal(rect, false);
    } else if (auto* window = dynamic_cast<TiWinControl*>(Host)) {
        window->InvalidateLocal(rect);
    } else {
        InvalidateHost();
    }
}

void TiTransition::InvalidateHost() {
    if (Host) Host->Invalidate();
}
