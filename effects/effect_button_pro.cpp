/*
 * Owns five effects, one per state, and Paint draws only the one StateEffect picks. Load and
 * Unload pass to all five, and AlphaMasks reports all five masks together.
 */
#include "effects/effect_button_pro.h"

#include "pixel/effect.h"

TiEffectButtonPro::TiEffectButtonPro(platform::Component* owner) : TiEffectButtonAbstract(owner) {
    for (auto& effect : effects_) {
        effect = std::make_unique<TiEffect>();
        effect->SetOwner(this);
    }
}

TiEffectButtonPro::~TiEffectButtonPro() = default;

// The order of the tests decides overlaps. A disabled button draws EffectDisabled even when
// pressed, and a check box left pressed after the pointer has gone draws EffectPressed.
TiEffect* TiEffectButtonPro::StateEffect() const {
    if (!Enabled()) return EffectDisabled();
    if (Pressed() && Hovered()) return EffectPressedHovered();
    if (Pressed()) return EffectPressed();
    if (Hovered()) return EffectHovered();
    return Effect();
}

void TiEffectButtonPro::Paint(TiBitmap24& target) {
    StateEffect()->Draw(target, MakeRect(Left(), Top(), Width(), Height()));
}

void TiEffectButtonPro::Load(TiLoader* loader) {
    // The Loaded check keeps a second Load from loading the effects again.
    if (Loaded()) return;
    for (auto& effect : effects_) effect->Load(loader);
    TiEffectButtonAbstract::Load(loader);
}

void TiEffectButtonPro::Unload() {
    // When MayUnload is false, neither the base class nor the five effects unload.
    if (!MayUnload()) return;
    TiEffectButtonAbstract::Unload();
    for (auto& effect : effects_) effect->Unload();
}

TiEffectMask* TiEffectButtonPro::AlphaMask() const { return Effect()->Mask(); }

std::vector<TiEffectMask*> TiEffectButtonPro::AlphaMasks() const {
    return {Effect()->Mask(), EffectPressed()->Mask(), EffectHovered()->Mask(), EffectPressedHovered()->Mask(),
            EffectDisabled()->Mask()};
}
