#pragma once
// The menu classes in the class registry, and the properties through which
// pages and controls name them (a page's Menu, a control's OnTouchMenu).
#include "platform/class_registry.h"

// Needs the control and action classes registered first.
void RegisterMenuClasses(platform::ClassRegistry& registry);
