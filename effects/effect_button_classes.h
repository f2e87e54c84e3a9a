#pragma once
// The effect buttons in the class registry.
#include "platform/class_registry.h"

// Registers TiEffectButtonAbstract, TiEffectButton, TiEffectButtonColor and
// TiEffectButtonPro; needs the effect and effect control classes first.
void RegisterEffectButtonClasses(platform::ClassRegistry& registry);
