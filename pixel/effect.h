#pragma once
// TiEffect: the framework's unit of appearance, what a control looks like
// in one of its states. Inside the control's rectangle it composes an
// optional fill, a picture and a chain of colour filters, and hands the
// result to its mask step, which cuts it to a mask or makes it translucent.
#include <memory>

#include "pixel/bitmap.h"
#include "pixel/effect_bitmap.h"
#include "pixel/effect_mask.h"
#include "pixel/filters.h"
#include "platform/color.h"
#include "platform/persistent.h"
#include "platform/rect.h"

class TiEffect : public TiPersistent {
public:
    TiEffect();
    ~TiEffect() override;

    TiEffectBitmap* Bitmap() const { return bitmap_.get(); }
    TiEffectFX* FX() const { return fx_.get(); }
    TiEffectMask* Mask() const { return mask_.get(); }

    bool FillBackground() const { return fill_background_; }
    void SetFillBackground(bool v);
    TColor FillColor() const { return fill_color_; }
    void SetFillColor(TColor v);

    // The owner is passed on to the picture, the filters and the mask.
    void SetOwner(platform::Control* owner) override;
    // The picture, then the mask; a picture that cannot be decoded raises
    // and leaves the effect unloaded.
    void Load(TiLoader* loader) override;
    void Unload() override;

    // Draws the effect for the rectangle r of target, within its ClipRect:
    // the mask step, which has DrawContent paint what it masks.
    virtual void Draw(TiBitmap24& target, TiRect r);
    // Fill, picture, then the filters over the whole clip area.
    virtual void DrawContent(TiBitmap24& target, TiRect r);

private:
    std::unique_ptr<TiEffectBitmap> bitmap_;
    std::unique_ptr<TiEffectFX> fx_;
    std::unique_ptr<TiEffectMask> mask_;
    bool fill_background_ = false;
    TColor fill_color_ = clBlack;
};
