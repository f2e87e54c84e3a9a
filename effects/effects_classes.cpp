/*
 * Registers every effect control class in one registry by calling each group's registration
 * function in a fixed order, with the control classes first and the chrome classes last.
 */
#include "effects/effects_classes.h"

#include "effects/chrome_classes.h"
#include "effects/effect_button_classes.h"
#include "effects/effect_control_classes.h"
#include "effects/effect_group_classes.h"
#include "effects/effect_map_classes.h"
#include "effects/effect_text_classes.h"

void RegisterEffectsClasses(platform::ClassRegistry& registry) {
    RegisterEffectControlClasses(registry);
    RegisterEffectButtonClasses(registry);
    RegisterEffectTextClasses(registry);
    RegisterEffectMapClasses(registry);
    RegisterEffectGroupClasses(registry);
    RegisterChromeClasses(registry);
}
