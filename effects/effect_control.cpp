/*
 * The base of the visible controls. It plays the enter or leave sound before passing the pointer
 * event on to TiControl. It keeps its sound pointers valid by asking for free notifications and
 * clearing a pointer when its component is removed.
 */
#include "effects/effect_control.h"

#include "menus_sound/mixer.h"

// Every effect control starts enabled.
TiEffectControl::TiEffectControl(platform::Component* owner) : TiControl(owner) { SetEnabled(true); }

TiEffectControl::~TiEffectControl() = default;

void TiEffectControl::SetSoundEnter(TiMixerSound* sound) { Refer(sound_enter_, sound); }

void TiEffectControl::SetSoundLeave(TiMixerSound* sound) { Refer(sound_leave_, sound); }

void TiEffectControl::MouseEntered() {
    PlaySound(sound_enter_);
    TiControl::MouseEntered();
}

void TiEffectControl::MouseLeft() {
    PlaySound(sound_leave_);
    TiControl::MouseLeft();
}

void TiEffectControl::PlaySound(TiMixerSound* sound) {
    if (sound) sound->Play();
}

void TiEffectControl::Refer(TiMixerSound*& field, TiMixerSound* value) {
    // An old sound keeps its free notification: a descendant (a button's
    // press sound) may refer to it as well.
    field = value;
    // A null value clears the field without asking for a notification.
    if (value) FreeNotification(value);
}

void TiEffectControl::Notification(platform::Component* component, platform::Operation operation) {
    TiControl::Notification(component, operation);
    if (operation != platform::Operation::Remove) return;
    // Both tests run, so one sound used for both enter and leave clears both fields.
    if (component == sound_enter_) sound_enter_ = nullptr;
    if (component == sound_leave_) sound_leave_ = nullptr;
}
