/*
 * Animates an effect group's eject or hide by stepping its clip rectangle. A run is a
 * TiEffectGroupTransitionRule added to the group's director. Each Tick advances step_ through
 * SetStep, which clamps it and calls Apply for both the old and the new position. Apply turns
 * EffectiveStep into an edge offset through EdgeOffset and GroupTransitionOffset, sets the group's
 * clip and invalidates the edge lines that PaintOverlay draws. When the step reaches Steps +
 * Delay, Complete removes the rule and sends the eject or hide event.
 */
#include "effects/effect_group_transition.h"

#include <algorithm>
#include <cmath>

#include "controls/director.h"
#include "effects/effect_group.h"
#include "pixel/bitmap.h"

// Integer division truncates: steps 10, extent 95 and a 3 give 28. With steps 10 and extent 100,
// easing 100 gives c = 2 and f = 0, so p(a) = a² and p(5) = 25, a slow start. Easing -100 gives c
// = -2 and f = 20, so p(a) = 20a - a² and p(5) = 75, a fast start.
int GroupTransitionOffset(int a, int steps, int extent, int easing) {
    if (easing == 0) return a * extent / steps;
    // A constant acceleration c with the start speed f chosen so that the
    // edge arrives exactly at the extent after the last step.
    const double b = steps;
    const double c = (easing / 100.0) * 2 * extent / (b * b);
    const double f = extent / b - b * c / 2;
    // nearbyint rounds halves to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(a * f + a * (a * c) / 2));
}

// Returns true while the run goes on. With Steps 10 and Delay 2, the ticks set steps 1 to 11 and
// return true; the twelfth tick reaches 12, completes the run and returns false.
bool TiEffectGroupTransitionRule::Tick() {
    TiEffectGroupTransition& t = transition_;
    if (t.Running()) t.SetStep(t.Step() + 1);
    if (t.Step() < t.Steps() + t.Delay() && t.Running()) return true;
    t.Complete();
    return false;
}

void TiEffectGroupTransitionRule::Start() { transition_.SetStep(0); }

TiEffectGroupTransition::TiEffectGroupTransition(TiEffectGroup* target, TiEffectGroupTransitionState state)
    : state_(state), target_(target) {}

TiEffectGroupTransition::~TiEffectGroupTransition() { Detach(); }

void TiEffectGroupTransition::Detach() {
    running_ = false;
    rule_.Remove();
}

// The max keeps the upper bound at 0 or above when a negative delay outweighs the steps, because
// std::clamp needs its low bound not above its high one.
int TiEffectGroupTransition::ClampStep(int step) const { return std::clamp(step, 0, std::max(0, steps_ + delay_)); }

void TiEffectGroupTransition::SetStyle(TiEffectGroupTransitionStyle style) {
    if (style == style_) return;
    style_ = style;
    step_ = 0;
    Apply();
}

void TiEffectGroupTransition::SetState(TiEffectGroupTransitionState state) {
    if (state == state_) return;
    state_ = state;
    Apply();
}

void TiEffectGroupTransition::SetDelay(int delay) {
    if (delay == delay_) return;
    delay_ = delay;
    step_ = ClampStep(step_);
    Apply();
}

void TiEffectGroupTransition::SetSteps(int steps) {
    steps = std::max(steps, 1);
    if (steps == steps_) return;
    steps_ = steps;
    step_ = ClampStep(step_);
    Apply();
}

void TiEffectGroupTransition::SetStep(int step) {
    step = ClampStep(step);
    if (step == step_) return;
    Apply();
    step_ = step;
    Apply();
}

// Only the settings are copied; target_, the rule and running_ stay this object's own. The fields
// are written directly, so no setter clamps or applies between them, and a single Apply follows at
// the end.
void TiEffectGroupTransition::CopyFrom(const TiEffectGroupTransition& other) {
    style_ = other.style_;
    direction_ = other.direction_;
    state_ = other.state_;
    delay_ = other.delay_;
    steps_ = other.steps_;
    step_ = other.step_;
    alpha_ = other.alpha_;
    color_ = other.color_;
    easing_ = other.easing_;
    Apply();
}

void TiEffectGroupTransition::Run() {
    if (!target_ || rule_) return;
    TiDirector* director = target_->FindDirector();
    if (!director) return;
    auto rule = std::make_unique<TiEffectGroupTransitionRule>(*this);
    SetStep(0);
    // The group is made visible here because a finished hide left it invisible.
    target_->SetVisible(true);
    running_ = true;
    rule_ = director->AddRule(std::move(rule));
}

void TiEffectGroupTransition::Stop() {
    if (!running_) return;
    running_ = false;
    if (!rule_) return;
    rule_.Remove();
    Complete();
}

void TiEffectGroupTransition::Complete() {
    // The run's rule leaves the director before the end events, so a
    // handler that destroys the group leaves no rule stepping it.
    rule_.Remove();
    running_ = false;
    if (TiEffectGroup* group = target_) {
        if (state_ == igEject) {
            if (group->OnTransitionEject) group->OnTransitionEject(group);
        } else {
            group->SetVisible(false);
            group->SetGroupClip(false);
            if (group->OnTransitionHide) group->OnTransitionHide(group);
        }
    }
}

// With Steps 10 and Delay 3, step 5 gives 2 for an eject and 8 for a hide. Steps 0 to 3 give 0 and
// 10, so during the delay the group holds its closed or open start.
int TiEffectGroupTransition::EffectiveStep() const {
    const int a = std::clamp(step_ - delay_, 0, steps_);
    return state_ == igHide ? steps_ - a : a;
}

int TiEffectGroupTransition::EdgeOffset(int a) const {
    if (!target_) return 0;
    const bool vertical = direction_ == idTop || direction_ == idBottom;
    int extent = vertical ? target_->Height() : target_->Width();
    if (style_ == igCoverInto) extent /= 2;
    // A hide counts its open part down from the full extent; with the
    // easing negated its edge keeps the eject's speed profile in time
    // (for -100: fast at the start, slow at the end).
    const int easing = state_ == igHide ? -easing_ : easing_;
    return GroupTransitionOffset(a, steps_, extent, easing);
}

int TiEffectGroupTransition::EdgeLines(int a, TiRect (&lines)[2]) const {
    const int w = target_->Width();
    const int h = target_->Height();
    const int p = EdgeOffset(a);
    const bool vertical = direction_ == idTop || direction_ == idBottom;
    // Each line is the innermost column or row of the clip that Apply sets. For left with p 30
    // that is column 29; for right with width 200 it is column 170.
    if (style_ == igCover) {
        switch (direction_) {
            case idLeft: lines[0] = MakeRect(p - 1, 0, 1, h); break;
            case idTop: lines[0] = MakeRect(0, p - 1, w, 1); break;
            case idRight: lines[0] = MakeRect(w - p, 0, 1, h); break;
            case idBottom: lines[0] = MakeRect(0, h - p, w, 1); break;
        }
        return 1;
    }
    if (style_ == igCoverInto) {
        const int d = (vertical ? h : w) / 2;
        if (vertical) {
            lines[0] = MakeRect(0, d - p, w, 1);
            lines[1] = MakeRect(0, d + p - 1, w, 1);
        } else {
            lines[0] = MakeRect(d - p, 0, 1, h);
            lines[1] = MakeRect(d + p - 1, 0, 1, h);
        }
        return 2;
    }
    return 0;
}

void TiEffectGroupTransition::Apply() {
    if (!target_) return;
    const int a = EffectiveStep();
    const int w = target_->Width();
    const int h = target_->Height();
    switch (style_) {
        case igNone: return;
        case igStrobo:
            // An enabled empty clip hides the group. With Steps 10 the group is hidden at even
            // effective steps 0 to 8 and shown at odd ones; at 10 the clip is off.
            target_->SetGroupClipRect(MakeRect(0, 0, 0, 0));
            target_->SetGroupClip(a % 2 == 0 && a < steps_);
            return;
        case igCover:
        case igCoverInto: break;
    }
    const int p = EdgeOffset(a);
    TiRect clip{};
    if (style_ == igCover) {
        switch (direction_) {
            case idLeft: clip = MakeRect(0, 0, p, h); break;
            case idTop: clip = MakeRect(0, 0, w, p); break;
            case idRight: clip = MakeRect(w - p, 0, p, h); break;
            case idBottom: clip = MakeRect(0, h - p, w, p); break;
        }
    } else if (direction_ == idTop || direction_ == idBottom) {
        clip = MakeRect(0, h / 2 - p, w, 2 * p);
    } else {
        clip = MakeRect(w / 2 - p, 0, 2 * p, h);
    }
    target_->SetGroupClipRect(clip);
    TiRect lines[2];
    const int count = EdgeLines(a, lines);
    for (int i = 0; i < count; ++i) target_->InvalidateLocal(lines[i], true);
    // At the full step the clip is switched off and the whole group shows. At effective step 0 the
    // offset is 0, so the clip is empty and the group is covered.
    target_->SetGroupClip(a < steps_);
}

void TiEffectGroupTransition::PaintOverlay(TiBitmap24& target) {
    if (!target_) return;
    const int a = EffectiveStep();
    if (a <= 0 || a >= steps_) return;
    TiRect lines[2];
    const int count = EdgeLines(a, lines);
    for (int i = 0; i < count; ++i) {
        const TiRect line = RectOffset(lines[i], target_->Left(), target_->Top());
        // An alpha of 0 selects a plain fill; any other value blends color_ into the picture with
        // that alpha.
        if (alpha_ == 0) {
            target.FillRect(line, color_);
        } else {
            target.FillAlpha(color_, alpha_, line);
        }
    }
}
