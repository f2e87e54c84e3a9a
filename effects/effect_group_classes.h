#pragma once
// The effect group and its transition settings in the class registry, so a
// declaration can set for example
//   TransitionEject.Style = igCoverInto
//   TransitionHide.State = igHide
#include "platform/class_registry.h"

// Registers TiEffectGroupTransition and TiEffectGroup; needs the control
// classes (TiGroup) registered first.
void RegisterEffectGroupClasses(platform::ClassRegistry& registry);
