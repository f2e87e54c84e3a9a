#pragma once
// The recolouring control in the class registry.
#include "platform/class_registry.h"

// Registers TiChrome; needs TiEffectControl registered first.
void RegisterChromeClasses(platform::ClassRegistry& registry);
