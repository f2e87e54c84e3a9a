#pragma once
// TiEffectGroup: a group that slides in and out. Its live Transition moves
// the group's clip rectangle; StartEject and StartHide run it with the
// settings of TransitionEject and TransitionHide, which are plain settings
// holders and animate nothing themselves.
#include <functional>
#include <memory>

#include "controls/group.h"
#include "effects/effect_group_transition.h"

class TiEffectGroup;
using TiEffectGroupOnPaint = std::function<void(TiEffectGroup* group, TiBitmap24& bitmap)>;
using TiEffectGroupOnPaintRect = std::function<void(TiEffectGroup* group, TiRect& rect)>;

class TiEffectGroup : public TiGroup {
public:
    explicit TiEffectGroup(platform::Component* owner = nullptr);
    ~TiEffectGroup() override;

    // Replaces the group's own painting (the edge lines are drawn first).
    TiEffectGroupOnPaint OnPaint;
    // May change the rectangle the members are clipped to.
    TiEffectGroupOnPaintRect OnPaintRect;
    platform::NotifyEvent OnTransitionEject;
    // After the group has been made invisible.
    platform::NotifyEvent OnTransitionHide;

    // Read by the application, which ejects and hides only such groups.
    bool GroupEject() const { return group_eject_; }
    void SetGroupEject(bool value) { group_eject_ = value; }
    TiEffectGroupTransition& Transition() { return *transition_; }
    TiEffectGroupTransition& TransitionEject() { return *transition_eject_; }
    TiEffectGroupTransition& TransitionHide() { return *transition_hide_; }

    // Ends a run in progress (with its end actions) and starts the other.
    void StartEject();
    void StartHide();

    void Paint(TiBitmap24& target) override;
    void Hiding() override;
    TiRect GetClipRect() const override;

private:
    void Start(const TiEffectGroupTransition& settings);

    bool group_eject_ = true;
    std::unique_ptr<TiEffectGroupTransition> transition_;
    std::unique_ptr<TiEffectGroupTransition> transition_eject_;
    std::unique_ptr<TiEffectGroupTransition> transition_hide_;
};
