#pragma once
// TiMixerSound: one sound of a mixer, played when a control asks for it.
#include "platform/component.h"

class TiMixerSound : public platform::Component {
public:
    explicit TiMixerSound(platform::Component* owner = nullptr);
    ~TiMixerSound() override;

    // Starts a new copy of the sound (or restarts a stream); nothing when
    // the sound is not loaded.
    virtual void Play();
};
