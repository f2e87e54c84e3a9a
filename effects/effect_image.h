#pragma once
// TiEffectImage: the plain picture control, one effect drawn into its
// rectangle. It can restrict its mouse area to its mask, size itself to its
// picture and let the user drag the picture or the mask inside it.
#include <memory>

#include "controls/alpha_masked.h"
#include "effects/effect_control.h"
#include "pixel/effect.h"

class TiEffectImage : public TiEffectControl, public TiAlphaMasked {
public:
    TiEffectMask* AlphaMask() const override;
    explicit TiEffectImage(platform::Component* owner = nullptr);
    ~TiEffectImage() override;

    TiEffect* Effect() const { return effect_.get(); }
    bool MaskShape() const { return mask_shape_; }
    void SetMaskShape(bool value) { mask_shape_ = value; }
    bool AutoWidth() const { return auto_width_; }
    void SetAutoWidth(bool value);
    bool AutoHeight() const { return auto_height_; }
    void SetAutoHeight(bool value);
    bool ScrollBitmap() const { return scroll_bitmap_; }
    void SetScrollBitmap(bool value) { scroll_bitmap_ = value; }
    bool ScrollMask() const { return scroll_mask_; }
    void SetScrollMask(bool value) { scroll_mask_ = value; }

    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;
    void Showing() override;
    bool HitTest(int x, int y) override;
    void ConstrainScroll(int& dx, int& dy, TiScrollBorder border) override;
    void ScrollBy(int& dx, int& dy, TiScrollBorder border) override;
    bool CanScroll() const override;
    int ScrollX() const override;
    int ScrollY() const override;
    void SetScrollX(int value) override;
    void SetScrollY(int value) override;

private:
    void ApplyAutoSize();

    std::unique_ptr<TiEffect> effect_;
    bool mask_shape_ = false;
    bool auto_width_ = false;
    bool auto_height_ = false;
    bool scroll_bitmap_ = false;
    bool scroll_mask_ = false;
};
