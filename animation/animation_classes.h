#pragma once
// What the animation layer adds to the framework: the action classes in the
// class registry, and the transitions of every style as the pages' maker.
#include "platform/class_registry.h"

void RegisterAnimationClasses(platform::ClassRegistry& registry);
