#pragma once
// The text controls in the class registry.
#include "platform/class_registry.h"

// Registers TiEffectText and TiEffectTextImage; needs TiEffectControl
// registered first.
void RegisterEffectTextClasses(platform::ClassRegistry& registry);
