#pragma once
// TiEffectControl: the base of the framework's visible controls. It adds
// sounds for the pointer coming over the control and leaving it, and the
// choice to keep the control's pictures for the rest of the run once loaded.
#include "controls/control.h"

class TiMixerSound;

class TiEffectControl : public TiControl {
public:
    explicit TiEffectControl(platform::Component* owner = nullptr);
    ~TiEffectControl() override;

    bool LoadCache() const { return load_cache_; }
    void SetLoadCache(bool value) { load_cache_ = value; }
    TiMixerSound* SoundEnter() const { return sound_enter_; }
    void SetSoundEnter(TiMixerSound* sound);
    TiMixerSound* SoundLeave() const { return sound_leave_; }
    void SetSoundLeave(TiMixerSound* sound);

    void MouseEntered() override;
    void MouseLeft() override;

protected:
    // Every asset-holding descendant unloads only when this is true: it is
    // loaded and LoadCache does not keep its pictures.
    bool MayUnload() const { return Loaded() && !load_cache_; }
    // Plays a sound when one is assigned.
    static void PlaySound(TiMixerSound* sound);
    // Keeps a referenced component pointer valid: asks for the new one's
    // free notification (an old one keeps its own: a descendant may still
    // refer to it).
    void Refer(TiMixerSound*& field, TiMixerSound* value);
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    bool load_cache_ = false;
    TiMixerSound* sound_enter_ = nullptr;
    TiMixerSound* sound_leave_ = nullptr;
};
