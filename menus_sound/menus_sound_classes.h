#pragma once
// The menus and the mixer in the class registry; needs the control and
// action classes registered first.
#include "platform/class_registry.h"

void RegisterMenusSoundClasses(platform::ClassRegistry& registry);
