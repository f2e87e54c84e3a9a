/*
 * Tints the bitmap of one owned effect by the button's state. StateChanged picks a colour from
 * Enabled, Hovered and Pressed, writes it to the effect's bitmap and repaints only when the colour
 * differs. Paint draws that effect over the button's bounds, and Load and Unload pass through to
 * the effect as well as the base class.
 */
#include "effects/effect_button_color.h"

#include "pixel/effect.h"

TiEffectButtonColor::TiEffectButtonColor(platform::Component* owner)
    : TiEffectButtonAbstract(owner), effect_(std::make_unique<TiEffect>()) {
    effect_->SetOwner(this);
}

TiEffectButtonColor::~TiEffectButtonColor() = default;

void TiEffectButtonColor::SetColor(TColor value) {
    color_ = value;
    StateChanged();
}

// Disabled is tested before everything else, then hovered and pressed together. For example, a
// hovered and pressed button takes color_pressed_hovered_, not color_hovered_.
void TiEffectButtonColor::StateChanged() {
    TColor c = color_;
    if (!Enabled()) {
        c = color_disabled_;
    } else if (Hovered() && Pressed()) {
        c = color_pressed_hovered_;
    } else if (Hovered()) {
        c = color_hovered_;
    } else if (Pressed()) {
        c = color_pressed_;
    }
    TiEffectBitmap* bitmap = effect_->Bitmap();
    // An unchanged colour leaves the bitmap alone and skips the repaint.
    if (bitmap->Color() == c) return;
    bitmap->SetColor(c);
    Invalidate();
}

void TiEffectButtonColor::Paint(TiBitmap24& target) { effect_->Draw(target, MakeRect(Left(), Top(), Width(), Height())); }

void TiEffectButtonColor::Load(TiLoader* loader) {
    if (Loaded()) return;
    effect_->Load(loader);
    TiEffectButtonAbstract::Load(loader);
}

void TiEffectButtonColor::Unload() {
    if (!MayUnload()) return;
    TiEffectButtonAbstract::Unload();
    effect_->Unload();
}

TiEffectMask* TiEffectButtonColor::AlphaMask() const { return Effect()->Mask(); }
