/*
 * A picture control that draws one TiEffect, which it creates and owns, into its rectangle. Load,
 * Unload and the scroll calls pass through to the effect's bitmap and mask layers after the base
 * control. The scroll flags choose which layers follow a drag, and HitTest can narrow the hit area
 * to the mask.
 */
#include "effects/effect_image.h"

#include "pixel/bitmap.h"

namespace {

// The mask value from which a point belongs to a shaped image: the picture
// shows there to at least three quarters.
constexpr uint8_t kShapeThreshold = 192;

}  // namespace

TiEffectImage::TiEffectImage(platform::Component* owner) : TiEffectControl(owner), effect_(std::make_unique<TiEffect>()) {
    effect_->SetOwner(this);
}

TiEffectImage::~TiEffectImage() = default;

void TiEffectImage::SetAutoWidth(bool value) {
    auto_width_ = value;
    ApplyAutoSize();
}

void TiEffectImage::SetAutoHeight(bool value) {
    auto_height_ = value;
    ApplyAutoSize();
}

void TiEffectImage::ApplyAutoSize() {
    const TiEffectBitmap* bitmap = effect_->Bitmap();
    const int w = bitmap->PictureWidth();
    const int h = bitmap->PictureHeight();
    // Only a positive picture size is applied, so a picture that reports 0 leaves that side of the
    // control as it is.
    if (w > 0 && auto_width_) SetWidth(w);
    if (h > 0 && auto_height_) SetHeight(h);
}

void TiEffectImage::Paint(TiBitmap24& target) { effect_->Draw(target, MakeRect(Left(), Top(), Width(), Height())); }

void TiEffectImage::Load(TiLoader* loader) {
    if (Loaded()) return;
    effect_->Load(loader);
    TiEffectControl::Load(loader);
}

void TiEffectImage::Unload() {
    if (!MayUnload()) return;
    TiEffectControl::Unload();
    effect_->Unload();
}

void TiEffectImage::Showing() {
    TiEffectControl::Showing();
    // Each showing starts the dragged layers at offset 0 again.
    if (scroll_bitmap_) {
        effect_->Bitmap()->SetOffsetX(0);
        effect_->Bitmap()->SetOffsetY(0);
    }
    if (scroll_mask_) {
        effect_->Mask()->SetOffsetX(0);
        effect_->Mask()->SetOffsetY(0);
    }
}

bool TiEffectImage::HitTest(int x, int y) {
    if (!TiEffectControl::HitTest(x, y)) return false;
    if (!mask_shape_) return true;
    const TiEffectMask* mask = effect_->Mask();
    const TiBitmap8* picture = mask->MaskPicture();
    if (!picture) {
        // No mask at all keeps the whole rectangle; a mask file that was
        // asked for and could not be read is an empty mask, hit nowhere.
        return mask->FileName().empty() || !mask->Loaded();
    }
    // Points at or past the mask's right and bottom edges read as empty.
    if (x < 0 || y < 0 || x >= picture->Width() || y >= picture->Height()) return false;
    // A mask value of 191 misses and a value of 192 hits.
    return picture->GetPixel(x, y) >= kShapeThreshold;
}

bool TiEffectImage::CanScroll() const { return TiEffectControl::CanScroll() || scroll_bitmap_ || scroll_mask_; }

void TiEffectImage::ConstrainScroll(int& dx, int& dy, TiScrollBorder border) {
    TiEffectControl::ConstrainScroll(dx, dy, border);
    // Each scrolled layer narrows dx and dy further after the base has limited them, so the final
    // move fits every scrolled layer.
    if (scroll_bitmap_) effect_->Bitmap()->LimitScroll(dx, dy, Width(), Height(), border);
    if (scroll_mask_) effect_->Mask()->LimitScroll(dx, dy, Width(), Height(), border);
}

void TiEffectImage::ScrollBy(int& dx, int& dy, TiScrollBorder border) {
    TiEffectControl::ScrollBy(dx, dy, border);
    // The base may have reduced the move; if it left 0, 0, there is nothing to pass on to the
    // layers.
    if (dx == 0 && dy == 0) return;
    if (scroll_bitmap_) effect_->Bitmap()->ScrollBy(dx, dy);
    if (scroll_mask_) effect_->Mask()->ScrollBy(dx, dy);
}

int TiEffectImage::ScrollX() const {
    // When both layers scroll, the bitmap's offset is the one reported; the setters below move
    // both layers alike.
    if (scroll_bitmap_) return effect_->Bitmap()->OffsetX();
    if (scroll_mask_) return effect_->Mask()->OffsetX();
    return 0;
}

int TiEffectImage::ScrollY() const {
    if (scroll_bitmap_) return effect_->Bitmap()->OffsetY();
    if (scroll_mask_) return effect_->Mask()->OffsetY();
    return 0;
}

void TiEffectImage::SetScrollX(int value) {
    if (scroll_bitmap_) effect_->Bitmap()->SetOffsetX(value);
    if (scroll_mask_) effect_->Mask()->SetOffsetX(value);
}

void TiEffectImage::SetScrollY(int value) {
    if (scroll_bitmap_) effect_->Bitmap()->SetOffsetY(value);
    if (scroll_mask_) effect_->Mask()->SetOffsetY(value);
}

// The alpha mask is the effect's own mask layer.
TiEffectMask* TiEffectImage::AlphaMask() const { return Effect()->Mask(); }
