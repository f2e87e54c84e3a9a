#pragma once
// Every class of the framework in the class registry, layer by layer from
// the bottom, so that a scene can be declared as text.
#include "platform/class_registry.h"

void RegisterFrameworkClasses(platform::ClassRegistry& registry);
