#pragma once
// The effect control and the plain image in the class registry.
#include "platform/class_registry.h"

// Registers TiEffectControl and TiEffectImage; needs the control and
// effect classes registered first.
void RegisterEffectControlClasses(platform::ClassRegistry& registry);
