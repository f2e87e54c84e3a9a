#pragma once
// The effect controls in the class registry: images, buttons, texts, maps,
// groups and the recolouring control; needs the classes of every layer below.
#include "platform/class_registry.h"

void RegisterEffectsClasses(platform::ClassRegistry& registry);
