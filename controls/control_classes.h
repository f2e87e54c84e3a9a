#pragma once
// The framework's classes in the class registry, so that a scene can be
// declared as text: controls, groups, containers, pages and their host,
// the director, storages and the platform timer, with their sub-objects
// (effects, transition settings, the host's loader).
#include "platform/class_registry.h"

// Registers the control classes with the transition settings they carry;
// needs the effect classes of the pixel layer registered first.
void RegisterControlClasses(platform::ClassRegistry& registry);
