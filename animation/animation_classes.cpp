/*
 * Installs the transition styles, then registers the action classes.
 */
#include "animation/animation_classes.h"

#include "animation/action_classes.h"
#include "animation/transition_styles.h"

void RegisterAnimationClasses(platform::ClassRegistry& registry) {
    InstallTransitionStyles();
    RegisterActionClasses(registry);
}
