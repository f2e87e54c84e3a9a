/*
 * Renders the text once into an 8-bit mask so painting only blends. TextChanged draws the text
 * with a font scaled by Smooth onto a bitmap Smooth times larger and shrinks that into text_mask_
 * at the room inside the margins. Paint blends the mask in the shadow colour and then the text
 * colour. Load renders before the base load.
 */
#include "effects/effect_text_image.h"

#include "pixel/text_draw.h"

TiEffectTextImage::TiEffectTextImage(platform::Component* owner) : TiEffectText(owner) {}

TiEffectTextImage::~TiEffectTextImage() = default;

void TiEffectTextImage::SetColor(TColor value) {
    color_ = value;
    Invalidate();
}

uint8_t TiEffectTextImage::Factor() const { return smooth_ == 0 ? 1 : smooth_; }

platform::TFont TiEffectTextImage::SupersampledFont() const {
    platform::TFont font = Font();
    font.SetSize(Font().Size() * Factor());
    return font;
}

void TiEffectTextImage::TextChanged() {
    // A Smooth of 0 is stored as 1 from here on.
    if (smooth_ == 0) smooth_ = 1;
    text_mask_.reset();
    const int32_t w = Width() - 2 * TextMarginX();
    const int32_t h = Height() - 2 * TextMarginY();
    // With no room the mask stays null, and Paint draws nothing.
    if (w <= 0 || h <= 0) return;

    TiBitmap8 large;
    large.SetDeviceBacked(true);
    // For inner size 100 by 20 and Smooth 3, the text is drawn on 300 by 60.
    large.SetSize(w * smooth_, h * smooth_);
    // 255 means no ink, so the background starts empty.
    large.FillValue(255);
    platform::DrawText(large, SupersampledFont(), Text(), MakeRect(0, 0, w * smooth_, h * smooth_), TextFormat());

    text_mask_ = std::make_unique<TiBitmap8>();
    text_mask_->SetSize(w, h);
    text_mask_->ShrinkFrom(large, smooth_);
}

void TiEffectTextImage::FitText() {
    // The text is measured and limited in the same scaled units TextChanged renders in.
    const int32_t w = (Width() - 2 * TextMarginX()) * Factor();
    const int32_t h = (Height() - 2 * TextMarginY()) * Factor();
    ShortenToFit(SupersampledFont(), w, h, w, h);
}

void TiEffectTextImage::Paint(TiBitmap24& target) {
    if (!text_mask_) return;
    int32_t x = Left() + TextMarginX();
    int32_t y = Top() + TextMarginY();
    if (Shadow()) {
        const int32_t dx = ShadowOffsetX(), dy = ShadowOffsetY();
        target.DrawWatermark(*text_mask_, ShadowColor(), x + (dx > 0 ? dx : 0), y + (dy > 0 ? dy : 0));
        // A negative offset moves the text instead of the shadow.
        if (dx < 0) x -= dx;
        if (dy < 0) y -= dy;
    }
    target.DrawWatermark(*text_mask_, color_, x, y);
}

void TiEffectTextImage::Load(TiLoader* loader) {
    if (Loaded()) return;
    TextChanged();
    TiEffectText::Load(loader);
}

void TiEffectTextImage::Unload() {
    // The mask goes whatever LoadCache says: it is made again from the text.
    TiEffectText::Unload();
    text_mask_.reset();
}
