#pragma once
// The action classes in the class registry, so that an action set's stored
// "Data" can be read back: the four actions and the set itself.
#include "platform/class_registry.h"

void RegisterActionClasses(platform::ClassRegistry& registry);
