#pragma once
// TiEffectButtonPro: a button with one complete effect per state. There is
// no fallback: a state whose effect has no picture and no fill draws
// nothing.
#include <array>
#include <memory>

#include "controls/alpha_masked.h"
#include "effects/effect_button_abstract.h"

class TiEffect;

class TiEffectButtonPro : public TiEffectButtonAbstract, public TiAlphaMasked {
public:
    TiEffectMask* AlphaMask() const override;
    // The looks fade alike.
    std::vector<TiEffectMask*> AlphaMasks() const override;
    explicit TiEffectButtonPro(platform::Component* owner = nullptr);
    ~TiEffectButtonPro() override;

    TiEffect* Effect() const { return effects_[kNormal].get(); }
    TiEffect* EffectPressed() const { return effects_[kPressed].get(); }
    TiEffect* EffectHovered() const { return effects_[kHovered].get(); }
    TiEffect* EffectPressedHovered() const { return effects_[kPressedHovered].get(); }
    TiEffect* EffectDisabled() const { return effects_[kDisabled].get(); }
    // The effect the current state draws.
    TiEffect* StateEffect() const;

    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;

private:
    enum State { kNormal, kPressed, kHovered, kPressedHovered, kDisabled, kStateCount };
    std::array<std::unique_ptr<TiEffect>, kStateCount> effects_;
};
