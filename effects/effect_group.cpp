/*
 * Owns three transitions. The live one is bound to this group; the other two are made with no
 * group and set to igEject and igHide. Start copies one of those two into the live transition and
 * runs it. Paint lets the live transition paint its overlay before the group's own drawing or
 * OnPaint.
 */
#include "effects/effect_group.h"

TiEffectGroup::TiEffectGroup(platform::Component* owner)
    : TiGroup(owner),
      transition_(std::make_unique<TiEffectGroupTransition>(this)),
      transition_eject_(std::make_unique<TiEffectGroupTransition>(nullptr, igEject)),
      transition_hide_(std::make_unique<TiEffectGroupTransition>(nullptr, igHide)) {}

// The live transition goes first: its run leaves the director while the
// group still exists, without end actions.
TiEffectGroup::~TiEffectGroup() { transition_.reset(); }

// Stopping a running transition first lets the current run finish with its end actions before the
// new settings are copied in.
void TiEffectGroup::Start(const TiEffectGroupTransition& settings) {
    if (transition_->Running()) transition_->Stop();
    transition_->CopyFrom(settings);
    transition_->Run();
}

void TiEffectGroup::StartEject() { Start(*transition_eject_); }

void TiEffectGroup::StartHide() { Start(*transition_hide_); }

void TiEffectGroup::Paint(TiBitmap24& target) {
    transition_->PaintOverlay(target);
    if (OnPaint) {
        OnPaint(this, target);
    } else {
        TiGroup::Paint(target);
    }
}

void TiEffectGroup::Hiding() {
    // The base class hides first; the live transition is then stopped so no run goes on for a
    // hidden group.
    TiGroup::Hiding();
    transition_->Stop();
}

TiRect TiEffectGroup::GetClipRect() const {
    TiRect r = TiGroup::GetClipRect();
    // OnPaintRect receives a copy of the base clip rectangle and may change it. const_cast is
    // needed because the callback takes a non-const group.
    if (OnPaintRect) OnPaintRect(const_cast<TiEffectGroup*>(this), r);
    return r;
}
