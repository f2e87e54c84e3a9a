/*
 * Draws the button through its effect mask, whose content painter copies the picture of the
 * current state. Loading fills the mask first, then one picture per state name, then runs the base
 * load. Unloading runs the base first and then drops the mask and pictures. Auto width and height
 * take their size from whichever pictures are loaded.
 */
#include "effects/effect_button.h"

#include "pixel/bitmap.h"
#include "pixel/effect_bitmap.h"
#include "pixel/effect_mask.h"
#include "pixel/filters.h"

TiEffectButton::TiEffectButton(platform::Component* owner)
    : TiEffectButtonAbstract(owner),
      effect_fx_(std::make_unique<TiEffectFX>()),
      effect_mask_(std::make_unique<TiEffectMask>()) {
    effect_fx_->SetOwner(this);
    effect_mask_->SetOwner(this);
    // Every Draw of the mask therefore shows the picture of the state at that moment, with no
    // stored copy to update when the state changes.
    effect_mask_->ContentPainter = [this](TiBitmap24& target, TiRect) { PaintStatePicture(target); };
}

TiEffectButton::~TiEffectButton() = default;

void TiEffectButton::SetFileName(Picture which, const std::string& name) {
    // Returning on an unchanged name means setting the same file again costs no reload.
    if (file_names_[which] == name) return;
    file_names_[which] = name;
    Reload();
}

void TiEffectButton::SetAutoWidth(bool value) {
    auto_width_ = value;
    ApplyAutoSize();
}

void TiEffectButton::SetAutoHeight(bool value) {
    auto_height_ = value;
    ApplyAutoSize();
}

// The last present picture with a size decides, so a larger state picture
// later in the order wins over the normal one.
void TiEffectButton::ApplyAutoSize() {
    // Example: normal 40x20, then hovered 48x0, gives w 48 and h 20, because a zero dimension
    // keeps the earlier value.
    int w = 0;
    int h = 0;
    for (const auto& picture : pictures_) {
        if (!picture) continue;
        if (picture->Width() > 0) w = picture->Width();
        if (picture->Height() > 0) h = picture->Height();
    }
    if (w > 0 && auto_width_) SetWidth(w);
    if (h > 0 && auto_height_) SetHeight(h);
}

const TiBitmap24* TiEffectButton::StatePicture() const {
    // A disabled button without a disabled picture still goes through the pressed and hovered
    // checks below.
    if (!Enabled() && pictures_[kDisabled]) return pictures_[kDisabled].get();
    if (Pressed() && Hovered() && pictures_[kPressedHovered]) return pictures_[kPressedHovered].get();
    if (Pressed() && pictures_[kPressed]) return pictures_[kPressed].get();
    if (Hovered() && pictures_[kHovered]) return pictures_[kHovered].get();
    return pictures_[kNormal].get();
}

// Unscaled, top-left at the button's corner; the container's clip keeps it
// inside the button.
void TiEffectButton::PaintStatePicture(TiBitmap24& target) {
    if (const TiBitmap24* picture = StatePicture()) picture->CopyTo(target, Left(), Top());
}

void TiEffectButton::Paint(TiBitmap24& target) {
    effect_mask_->Draw(target, MakeRect(Left(), Top(), Width(), Height()));
}

void TiEffectButton::Load(TiLoader* loader) {
    // An already loaded button returns at once, so no picture is read twice.
    if (Loaded()) return;
    effect_mask_->Load(loader);
    for (int i = 0; i < kPictureCount; ++i) {
        // An unreadable picture stays absent; the fallback order covers it.
        pictures_[i] = LoadPictureOrNothing<TiBitmap24>(loader, file_names_[i]);
    }
    TiEffectButtonAbstract::Load(loader);
}

void TiEffectButton::Unload() {
    // When MayUnload refuses, the mask and pictures stay in memory.
    if (!MayUnload()) return;
    TiEffectButtonAbstract::Unload();
    effect_mask_->Unload();
    for (auto& picture : pictures_) picture.reset();
}

TiEffectMask* TiEffectButton::AlphaMask() const { return EffectMask(); }
