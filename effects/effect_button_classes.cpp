/*
 * Registers the four effect buttons in the class registry so each can be made by name and its
 * published properties read and written. The abstract button goes in first, below the effect
 * control class, and the ClassInfo it returns becomes the parent of the picture, colour and pro
 * buttons. Each entry joins a property name to a getter and a setter. Plain values also carry a
 * default; references and events carry none. Require names a class the registry must already hold.
 */
#include "effects/effect_button_classes.h"

#include <string>

#include "controls/page.h"
#include "effects/effect_button.h"
#include "effects/effect_button_color.h"
#include "effects/effect_button_pro.h"
#include "menus_sound/menu.h"
#include "menus_sound/mixer.h"
#include "pixel/effect.h"
#include "pixel/effect_classes.h"
#include "platform/exception.h"
#include "platform/published.h"

namespace {

using platform::ClassInfo;
using platform::Published;
using platform::PublishedEnum;
using platform::PublishedEvent;
using platform::PublishedObject;
using platform::PublishedReference;

// The ClassInfo is returned so the three concrete buttons can name it as their parent. The
// defaults match the member initialisers: Cursor's default is kDefaultCursor, which the
// constructor sets. PressInterval's default is 0, as press_interval_ starts, although the repeat
// timer itself runs at kDefaultRepeatMs until SetPressInterval is called.
ClassInfo& RegisterAbstract(platform::ClassRegistry& registry) {
    using A = TiEffectButtonAbstract;
    // TiEffectControl has to be registered already, since its ClassInfo is the parent here.
    ClassInfo& info = registry.Register<A>("TiEffectButtonAbstract", &registry.Require("TiEffectControl"));
    // Hovered and Pressed written from a declaration go through SetHovered and SetPressed. These
    // skip the write when the value is unchanged and otherwise call StateChanged and Invalidate,
    // so a loaded button shows its state look at once.
    info.Add(Published<A>("Cursor", &A::Cursor, &A::SetCursor, A::kDefaultCursor))
        .Add(Published<A>("Hovered", &A::Hovered, &A::SetHovered, false))
        .Add(Published<A>("Pressed", &A::Pressed, &A::SetPressed, false))
        .Add(Published<A>("PressRepeat", &A::PressRepeat, &A::SetPressRepeat, false))
        .Add(Published<A>("PressInterval", &A::PressInterval, &A::SetPressInterval, uint16_t{0}))
        .Add(Published<A>("PressCategory", &A::PressCategory, &A::SetPressCategory, std::string()))
        .Add(PublishedEnum<A>("Style", &A::Style, &A::SetStyle, ebsButton,
                              {{"ebsButton", ebsButton}, {"ebsCheckBox", ebsCheckBox}, {"ebsRadioButton", ebsRadioButton}}))
        .Add(PublishedReference<A, TiMixerSound>("SoundPress", &A::SoundPress, &A::SetSoundPress))
        .Add(PublishedReference<A, TiPage>("OnPressPage", &A::OnPressPage, &A::SetOnPressPage))
        .Add(Published<A>("OnPressURL", &A::OnPressURL, &A::SetOnPressURL, std::string()))
        .Add(Published<A>("OnPressExecute", &A::OnPressExecute, &A::SetOnPressExecute, std::string()))
        .Add(Published<A>("OnPressExecuteParameters", &A::OnPressExecuteParameters, &A::SetOnPressExecuteParameters,
                          std::string()))
        .Add(PublishedReference<A, TiMenuItem>("OnPressMenu", &A::OnPressMenu, &A::SetOnPressMenu))
        .Add(PublishedEvent<A>("OnPress", &A::OnPress))
        .Add(PublishedReference<A, TiControl>("OnPressScrollControl", &A::OnPressScrollControl,
                                              &A::SetOnPressScrollControl))
        .Add(PublishedEnum<A>("OnPressScrollStyle", &A::OnPressScrollStyle, &A::SetOnPressScrollStyle, ssNone,
                              {{"ssNone", ssNone}, {"ssLeft", ssLeft}, {"ssRight", ssRight}, {"ssUp", ssUp}, {"ssDown", ssDown}}));
    // This is the reference Register handed back; every Add call in the chain returned the same
    // ClassInfo.
    return info;
}

// The five bitmap properties hold names with an empty default. EffectFX and EffectMask are owned
// objects published with the TiEffectFX and TiEffectMask class infos, so their own properties are
// handled by those classes' entries.
void RegisterPictureButton(platform::ClassRegistry& registry, const ClassInfo& parent) {
    using B = TiEffectButton;
    registry.Register<B>("TiEffectButton", &parent)
        .Add(Published<B>("AutoWidth", &B::AutoWidth, &B::SetAutoWidth, false))
        .Add(Published<B>("AutoHeight", &B::AutoHeight, &B::SetAutoHeight, false))
        .Add(PublishedObject<B>("EffectFX", &B::EffectFX, registry.Require("TiEffectFX")))
        .Add(PublishedObject<B>("EffectMask", &B::EffectMask, registry.Require("TiEffectMask")))
        .Add(Published<B>("Bitmap", &B::Bitmap, &B::SetBitmap, std::string()))
        .Add(Published<B>("BitmapPressed", &B::BitmapPressed, &B::SetBitmapPressed, std::string()))
        .Add(Published<B>("BitmapHovered", &B::BitmapHovered, &B::SetBitmapHovered, std::string()))
        .Add(Published<B>("BitmapPressedHovered", &B::BitmapPressedHovered, &B::SetBitmapPressedHovered,
                          std::string()))
        .Add(Published<B>("BitmapDisabled", &B::BitmapDisabled, &B::SetBitmapDisabled, std::string()));
}

// Every colour defaults to clWhite, as the member initialisers do, so a button with nothing
// written draws the same tint in every state.
void RegisterColorButton(platform::ClassRegistry& registry, const ClassInfo& parent) {
    using B = TiEffectButtonColor;
    registry.Register<B>("TiEffectButtonColor", &parent)
        .Add(PublishedObject<B>("Effect", &B::Effect, registry.Require("TiEffect")))
        .Add(PublishedColor<B>("Color", &B::Color, &B::SetColor, clWhite))
        .Add(PublishedColor<B>("ColorPressed", &B::ColorPressed, &B::SetColorPressed, clWhite))
        .Add(PublishedColor<B>("ColorHovered", &B::ColorHovered, &B::SetColorHovered, clWhite))
        .Add(PublishedColor<B>("ColorPressedHovered", &B::ColorPressedHovered, &B::SetColorPressedHovered, clWhite))
        .Add(PublishedColor<B>("ColorDisabled", &B::ColorDisabled, &B::SetColorDisabled, clWhite));
}

// The pro button publishes no plain values, only its five state effects.
void RegisterProButton(platform::ClassRegistry& registry, const ClassInfo& parent) {
    using B = TiEffectButtonPro;
    // One lookup of TiEffect serves all five state effects.
    const ClassInfo& effect = registry.Require("TiEffect");
    registry.Register<B>("TiEffectButtonPro", &parent)
        .Add(PublishedObject<B>("Effect", &B::Effect, effect))
        .Add(PublishedObject<B>("EffectPressed", &B::EffectPressed, effect))
        .Add(PublishedObject<B>("EffectHovered", &B::EffectHovered, effect))
        .Add(PublishedObject<B>("EffectPressedHovered", &B::EffectPressedHovered, effect))
        .Add(PublishedObject<B>("EffectDisabled", &B::EffectDisabled, effect));
}

}  // namespace

// The abstract button must come first because the other three need its ClassInfo. The picture,
// colour and pro buttons only read it, so their order among themselves does not matter.
void RegisterEffectButtonClasses(platform::ClassRegistry& registry) {
    const ClassInfo& abstract = RegisterAbstract(registry);
    RegisterPictureButton(registry, abstract);
    RegisterColorButton(registry, abstract);
    RegisterProButton(registry, abstract);
}
