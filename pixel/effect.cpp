/*
 * TiEffect owns its picture, filter chain and mask step and passes its owner and load state on to
 * them. Draw goes through the mask, which calls DrawContent back through ContentPainter to paint
 * fill, picture and filters. Setters call Changed only when the value really changes.
 */
#include "pixel/effect.h"

TiEffect::TiEffect()
    : bitmap_(std::make_unique<TiEffectBitmap>()),
      fx_(std::make_unique<TiEffectFX>()),
      mask_(std::make_unique<TiEffectMask>()) {
    // Virtual, so that an effect class of its own paints its own content.
    mask_->ContentPainter = [this](TiBitmap24& target, TiRect r) { DrawContent(target, r); };
}

TiEffect::~TiEffect() = default;

void TiEffect::SetFillBackground(bool v) {
    if (v == fill_background_) return;
    fill_background_ = v;
    Changed();
}

void TiEffect::SetFillColor(TColor v) {
    if (v == fill_color_) return;
    fill_color_ = v;
    Changed();
}

void TiEffect::SetOwner(platform::Control* owner) {
    TiPersistent::SetOwner(owner);
    bitmap_->SetOwner(owner);
    fx_->SetOwner(owner);
    mask_->SetOwner(owner);
}

void TiEffect::Load(TiLoader* loader) {
    if (Loaded()) return;
    bitmap_->Load(loader);
    mask_->Load(loader);
    // The base Load comes last, so a picture that throws leaves the effect unloaded.
    TiPersistent::Load(loader);
}

void TiEffect::Unload() {
    if (!Loaded()) return;
    TiPersistent::Unload();
    bitmap_->Unload();
    mask_->Unload();
}

void TiEffect::Draw(TiBitmap24& target, TiRect r) { mask_->Draw(target, r); }

void TiEffect::DrawContent(TiBitmap24& target, TiRect r) {
    if (fill_background_) target.FillRect(r, fill_color_);
    bitmap_->Draw(target, r);
    // The filters run after the fill and picture so that they recolour both.
    fx_->Apply(target);
}
