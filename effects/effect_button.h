#pragma once
// TiEffectButton: a button with one picture file per state, drawn through
// a common mask. Missing pictures fall back in a fixed order: disabled
// (when disabled), pressed-hovered, pressed, hovered, normal.
#include <array>
#include <memory>
#include <string>

#include "controls/alpha_masked.h"
#include "effects/effect_button_abstract.h"

class TiBitmap24;
class TiEffectFX;
class TiEffectMask;

class TiEffectButton : public TiEffectButtonAbstract, public TiAlphaMasked {
public:
    TiEffectMask* AlphaMask() const override;
    // The states that have a picture, in loading order.
    enum Picture { kNormal, kPressed, kHovered, kPressedHovered, kDisabled, kPictureCount };

    explicit TiEffectButton(platform::Component* owner = nullptr);
    ~TiEffectButton() override;

    TiEffectFX* EffectFX() const { return effect_fx_.get(); }
    TiEffectMask* EffectMask() const { return effect_mask_.get(); }

    // A new name reloads a loaded button at once.
    const std::string& FileName(Picture which) const { return file_names_[which]; }
    void SetFileName(Picture which, const std::string& name);
    const std::string& Bitmap() const { return FileName(kNormal); }
    void SetBitmap(const std::string& name) { SetFileName(kNormal, name); }
    const std::string& BitmapPressed() const { return FileName(kPressed); }
    void SetBitmapPressed(const std::string& name) { SetFileName(kPressed, name); }
    const std::string& BitmapHovered() const { return FileName(kHovered); }
    void SetBitmapHovered(const std::string& name) { SetFileName(kHovered, name); }
    const std::string& BitmapPressedHovered() const { return FileName(kPressedHovered); }
    void SetBitmapPressedHovered(const std::string& name) { SetFileName(kPressedHovered, name); }
    const std::string& BitmapDisabled() const { return FileName(kDisabled); }
    void SetBitmapDisabled(const std::string& name) { SetFileName(kDisabled, name); }

    // The loaded picture of a state, nullptr when absent.
    const TiBitmap24* LoadedPicture(Picture which) const { return pictures_[which].get(); }

    bool AutoWidth() const { return auto_width_; }
    void SetAutoWidth(bool value);
    bool AutoHeight() const { return auto_height_; }
    void SetAutoHeight(bool value);

    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;

private:
    // The picture the current state shows, nullptr when none fits.
    const TiBitmap24* StatePicture() const;
    void PaintStatePicture(TiBitmap24& target);
    void ApplyAutoSize();

    std::unique_ptr<TiEffectFX> effect_fx_;
    std::unique_ptr<TiEffectMask> effect_mask_;
    std::array<std::string, kPictureCount> file_names_;
    std::array<std::unique_ptr<TiBitmap24>, kPictureCount> pictures_;
    bool auto_width_ = false;
    bool auto_height_ = false;
};
