#pragma once
// TiEffectGroupTransition: reveals (eject) or covers up (hide) an effect
// group by moving the group's clip rectangle one step per director tick,
// with a one-pixel line along each moving edge. Three styles move: cover
// (from one side), cover-into (from the middle line outwards) and strobo
// (blinking); none only shows or hides the group at the ends of a run.
// A run is driven by a one-shot TiEffectGroupTransitionRule owned by the
// director; the transition takes it out when the run is dropped or stopped.
#include "controls/rule.h"
#include "controls/transition.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/rect.h"

class TiBitmap24;
class TiDirector;
class TiEffectGroup;
class TiEffectGroupTransition;

enum TiEffectGroupTransitionStyle { igNone, igCover, igCoverInto, igStrobo };
enum TiEffectGroupTransitionState { igEject, igHide };

class TiEffectGroupTransitionRule : public TiRule {
public:
    explicit TiEffectGroupTransitionRule(TiEffectGroupTransition& transition) : transition_(transition) {}

    bool Tick() override;
    void Start() override;
    void Stop() override {}
    bool RefersTo(const platform::Persistent*) const override { return false; }

private:
    TiEffectGroupTransition& transition_;
};

class TiEffectGroupTransition : public platform::Persistent {
public:
    // target: the group this transition animates; none for a settings holder.
    explicit TiEffectGroupTransition(TiEffectGroup* target = nullptr, TiEffectGroupTransitionState state = igEject);
    // A run in progress is dropped without its end actions.
    ~TiEffectGroupTransition() override;
    TiEffectGroupTransition(const TiEffectGroupTransition&) = delete;
    TiEffectGroupTransition& operator=(const TiEffectGroupTransition&) = delete;

    TiEffectGroupTransitionStyle Style() const { return style_; }
    void SetStyle(TiEffectGroupTransitionStyle style);
    TiDirection Direction() const { return direction_; }
    void SetDirection(TiDirection direction) { direction_ = direction; }
    TiEffectGroupTransitionState State() const { return state_; }
    void SetState(TiEffectGroupTransitionState state);
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    uint8_t Alpha() const { return alpha_; }
    void SetAlpha(uint8_t alpha) { alpha_ = alpha; }
    int Delay() const { return delay_; }
    void SetDelay(int delay);
    int Easing() const { return easing_; }
    void SetEasing(int easing) { easing_ = easing; }
    int Steps() const { return steps_; }
    // Values below 1 store 1.
    void SetSteps(int steps);
    int Step() const { return step_; }
    // Clamped into 0..Steps + Delay; a change re-applies the old and the new
    // position, so the old edge lines are repainted too.
    void SetStep(int step);

    TiEffectGroup* TargetGroup() const { return target_; }
    // The rule of the run in progress, none between runs.
    TiRule* Rule() const { return rule_.Get(); }
    bool Running() const { return running_; }

    // Copies every setting (Step included) and applies it.
    void CopyFrom(const TiEffectGroupTransition& other);
    // Starts a run on the director above the group; nothing without a group,
    // without a director or while a run is in progress.
    void Run();
    // Ends a run at once, with its end actions.
    void Stop();
    // The end actions: the eject event, or hiding the group and the hide
    // event. The run is over before the event: its handler may start the
    // next run or destroy the group with this transition.
    void Complete();
    // Sets the group's clip for the current step.
    void Apply();
    // Draws the edge lines of the current step into the page picture.
    void PaintOverlay(TiBitmap24& target);

    // The effective step: the delay passed, counted down for a hide.
    int EffectiveStep() const;
    // How far the edge has moved at effective step a (0..extent).
    int EdgeOffset(int a) const;

private:
    int ClampStep(int step) const;
    // The edge lines of the step in group coordinates; returns their count.
    int EdgeLines(int a, TiRect (&lines)[2]) const;
    // Drops a run without end actions.
    void Detach();

    TiEffectGroupTransitionStyle style_ = igCover;
    TiDirection direction_ = idLeft;
    TiEffectGroupTransitionState state_ = igEject;
    TColor color_ = 0;
    uint8_t alpha_ = 0;
    int delay_ = 0;
    int easing_ = 0;
    int steps_ = 10;
    int step_ = 0;
    TiEffectGroup* target_ = nullptr;
    TiRuleHandle rule_;
    bool running_ = false;
};

// The eased edge position: p(0) = 0, p(steps) = extent; easing -100 starts
// fast and ends slow, 100 the reverse, 0 is the linear a * extent div steps.
int GroupTransitionOffset(int a, int steps, int extent, int easing);
