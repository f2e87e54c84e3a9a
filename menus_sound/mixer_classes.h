#pragma once
// The mixer classes in the class registry: the mixer and its sounds.
#include "platform/class_registry.h"

// Needs the control classes registered first (the mixer names its host).
void RegisterMixerClasses(platform::ClassRegistry& registry);
