#pragma once
// TiForm in the class registry: its bounds, cursor and tag, its mouse and
// key events and its own published properties (Resolution, SingleRun) and
// events (BeforeStart, AfterStart, OnResolutionChange, OnActiveChange), so
// that a main form can be declared as text.
#include "platform/class_registry.h"

void RegisterFormClasses(platform::ClassRegistry& registry);
