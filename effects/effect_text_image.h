#pragma once
// TiEffectTextImage: text rendered once at Smooth times the size into an
// 8-bit ink mask, reduced by box averaging (anti-aliasing by supersampling)
// and drawn as a colour watermark. The mask is made again whenever the
// text, the margins or the shadow change, never while painting; Unload
// always frees it, LoadCache or not.
#include <cstdint>
#include <memory>

#include "effects/effect_text.h"
#include "pixel/bitmap.h"

class TiEffectTextImage : public TiEffectText {
public:
    explicit TiEffectTextImage(platform::Component* owner = nullptr);
    ~TiEffectTextImage() override;

    // The supersampling factor; 0 renders as 1.
    uint8_t Smooth() const { return smooth_; }
    void SetSmooth(uint8_t value) { smooth_ = value; }
    // The text colour (the font's colour is not used).
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // 0 is full ink, 255 none; nullptr while nothing is rendered.
    const TiBitmap8* TextMask() const { return text_mask_.get(); }

    void TextChanged() override;
    void FitText() override;
    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;

private:
    // The supersampling factor: Smooth, with 0 taken as 1.
    uint8_t Factor() const;
    // The control's font at the factor times its size in points.
    platform::TFont SupersampledFont() const;

    std::unique_ptr<TiBitmap8> text_mask_;
    uint8_t smooth_ = 1;
    TColor color_ = clWindow;
};
