/*
 * Fills the class registry with each framework layer's classes, bottom layer first, so that a
 * scene can be declared as text.
 */
#include "app/framework_classes.h"

#include "animation/animation_classes.h"
#include "controls/control_classes.h"
#include "effects/effects_classes.h"
#include "menus_sound/menus_sound_classes.h"
#include "pixel/effect_classes.h"

void RegisterFrameworkClasses(platform::ClassRegistry& registry) {
    // RegisterFormaClasses must run only after this whole call.
    RegisterEffectClasses(registry);
    RegisterControlClasses(registry);
    RegisterAnimationClasses(registry);
    RegisterMenusSoundClasses(registry);
    RegisterEffectsClasses(registry);
}
