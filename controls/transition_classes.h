#pragma once
// TiTransitionProperty in the class registry, so that declarations can set
//   Transition.Style = tsAlpha
//   Transition.Steps = 5
// An owner publishes its property with PublishedObject and the class info
// registered here under "TiTransitionProperty".
#include "platform/class_registry.h"

void RegisterTransitionClasses(platform::ClassRegistry& registry);
