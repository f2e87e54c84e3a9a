#pragma once
// The effect map, the slide show and the ruler in the class registry.
#include "platform/class_registry.h"

// Registers TiEffectMap, TiEffectSlideShow and TiEffectRuler; needs the
// control, transition and effect control classes registered first.
void RegisterEffectMapClasses(platform::ClassRegistry& registry);
