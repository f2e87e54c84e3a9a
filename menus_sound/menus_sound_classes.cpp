/*
 * Registers the menu classes first and then the mixer classes.
 */
#include "menus_sound/menus_sound_classes.h"

#include "menus_sound/menu_classes.h"
#include "menus_sound/mixer_classes.h"

void RegisterMenusSoundClasses(platform::ClassRegistry& registry) {
    RegisterMenuClasses(registry);
    RegisterMixerClasses(registry);
}
