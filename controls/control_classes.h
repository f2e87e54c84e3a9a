#pragma once
// The framework's classes in the class registry, so that a scene can be
// declared as text: controls, groups, containers, pages and their host,
// the director, storages, the platform timer and the form's tick timer,
// with their sub-objects (effects, transition settings, the host's loader).
#include "platform/class_registry.h"

// Registers the control classes with the transition settings they carry;
// needs the effect classes of the pixel layer registered first.
void RegisterControlClasses(platform::ClassRegistry& registry);

// The pieces of a control's registration that the form shares: its bounds
// (always written), cursor and tag, and its mouse events.
void AddControlBounds(platform::ClassInfo& info);
void AddCursorAndTag(platform::ClassInfo& info);
void AddMouseEvents(platform::ClassInfo& info);
