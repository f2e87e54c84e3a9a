#include "menus_sound/mixer.h"

TiMixerSound::TiMixerSound(platform::Component* owner) : platform::Component(owner) {}

TiMixerSound::~TiMixerSound() = default;

void TiMixerSound::Play() {}
