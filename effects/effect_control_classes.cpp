/*
 * Registers TiEffectControl below TiControl with its cache flag and its two sounds. It then
 * registers TiEffectImage below it, using the ClassInfo just returned as the parent.
 */
#include "effects/effect_control_classes.h"

#include "effects/effect_image.h"
#include "menus_sound/mixer.h"
#include "platform/exception.h"
#include "platform/published.h"

void RegisterEffectControlClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using platform::PublishedReference;
    using C = TiEffectControl;
    using I = TiEffectImage;

    // The control is registered first because the image's entry names its ClassInfo as parent.
    platform::ClassInfo& control = registry.Register<C>("TiEffectControl", &registry.Require("TiControl"));
    control.Add(Published<C>("LoadCache", &C::LoadCache, &C::SetLoadCache, false))
        .Add(PublishedReference<C, TiMixerSound>("SoundEnter", &C::SoundEnter, &C::SetSoundEnter))
        .Add(PublishedReference<C, TiMixerSound>("SoundLeave", &C::SoundLeave, &C::SetSoundLeave));

    // Effect is an owned object published with the TiEffect class info. The other five image
    // properties are flags that default to false.
    registry.Register<I>("TiEffectImage", &control)
        .Add(platform::PublishedObject<I>("Effect", &I::Effect, registry.Require("TiEffect")))
        .Add(Published<I>("MaskShape", &I::MaskShape, &I::SetMaskShape, false))
        .Add(Published<I>("AutoWidth", &I::AutoWidth, &I::SetAutoWidth, false))
        .Add(Published<I>("AutoHeight", &I::AutoHeight, &I::SetAutoHeight, false))
        .Add(Published<I>("ScrollBitmap", &I::ScrollBitmap, &I::SetScrollBitmap, false))
        .Add(Published<I>("ScrollMask", &I::ScrollMask, &I::SetScrollMask, false));
}
