#include "pixel/effect_bitmap.h"

void LimitPictureScroll(int32_t& dx, int32_t& dy, const TiRect& picture, int32_t frameWidth, int32_t frameHeight,
                        TiScrollBorder border) {
    const TiRect frame = MakeRect(0, 0, frameWidth, frameHeight);
    if (border == slInside)
        KeepInside(dx, dy, frame, picture);
    else if (border == slOutside)
        KeepCovering(dx, dy, frame, picture);
}

namespace {

// Where tiling starts along one axis: a position past the clip edge moves
// back by whole tiles until it lies at or before the edge. A position
// further back than one tile moves forward by whole tiles to the last tile
// that still reaches the clip area; the tiles it skips would all be clipped
// away, so the pixels drawn are the same and no time goes into them.
int64_t TileStart(int64_t position, int64_t size, int64_t clipEdge) {
    if (position > clipEdge) return position - (position - clipEdge + size - 1) / size * size;
    if (position + size <= clipEdge) return position + (clipEdge - position) / size * size;
    return position;
}

}  // namespace

void TiEffectBitmap::SetFileName(const std::string& v) {
    if (v == file_name_) return;
    file_name_ = v;
    Reload();
    Changed();
}

void TiEffectBitmap::SetCoordinateParent(bool v) {
    if (v == coordinate_parent_) return;
    coordinate_parent_ = v;
    Changed();
}

void TiEffectBitmap::SetColor(TColor v) {
    if (v == color_) return;
    color_ = v;
    Changed();
}

void TiEffectBitmap::SetOffsetX(int32_t v) {
    if (v == offset_x_) return;
    offset_x_ = v;
    Changed();
}

void TiEffectBitmap::SetOffsetY(int32_t v) {
    if (v == offset_y_) return;
    offset_y_ = v;
    Changed();
}

void TiEffectBitmap::ScrollBy(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) return;
    offset_x_ += dx;
    offset_y_ += dy;
    Changed();
}

void TiEffectBitmap::LimitScroll(int32_t& dx, int32_t& dy, int32_t frameWidth, int32_t frameHeight,
                                 TiScrollBorder border) const {
    if (!picture24_ && !picture8_) return;
    LimitPictureScroll(dx, dy, MakeRect(offset_x_, offset_y_, PictureWidth(), PictureHeight()), frameWidth,
                       frameHeight, border);
}

int32_t TiEffectBitmap::PictureWidth() const {
    if (picture24_) return picture24_->Width();
    return picture8_ ? picture8_->Width() : 0;
}

int32_t TiEffectBitmap::PictureHeight() const {
    if (picture24_) return picture24_->Height();
    return picture8_ ? picture8_->Height() : 0;
}

void TiEffectBitmap::FreePictures() {
    picture24_.reset();
    picture8_.reset();
}

void TiEffectBitmap::Load(TiLoader* loader) {
    if (Loaded()) return;
    FreePictures();
    if (!file_name_.empty()) {
        // A picture is only kept once it decoded, so a decoding error leaves none.
        if (Uses24Bits())
            picture24_ = LoadEffectPicture<TiBitmap24>(loader, file_name_);
        else
            picture8_ = LoadEffectPicture<TiBitmap8>(loader, file_name_);
    }
    TiPersistent::Load(loader);
}

void TiEffectBitmap::Unload() {
    if (!Loaded()) return;
    TiPersistent::Unload();
    FreePictures();
}

const TiBitmapAbstract* TiEffectBitmap::StylePicture() const {
    if (Uses24Bits()) return picture24_.get();
    return picture8_.get();
}

void TiEffectBitmap::DrawOnce(TiBitmap24& target, int32_t x, int32_t y) const {
    switch (style_) {
        case ebs24BitsColor:
            picture24_->CopyTo(target, x, y);
            break;
        case ebs8BitsCut:
        case ebs8BitsGray:
            picture8_->DrawGray(target, x, y);
            break;
        case ebs8BitsWatermark:
            target.DrawWatermark(*picture8_, color_, x, y);
            break;
        case ebs24BitsTransparent:
            target.DrawKeyed(*picture24_, color_, x, y);
            break;
        case ebs8BitsMonochrome:
            target.DrawTinted(*picture8_, color_, x, y);
            break;
    }
}

void TiEffectBitmap::Draw(TiBitmap24& target, TiRect r) {
    const TiBitmapAbstract* picture = StylePicture();
    if (!picture || picture->IsEmpty() || target.IsEmpty()) return;
    const int64_t w = picture->Width();
    const int64_t h = picture->Height();

    // Positions are worked out in 64 bits: offsets and rectangles may lie
    // anywhere in the 32-bit range.
    int64_t x = offset_x_;
    int64_t y = offset_y_;
    if (!coordinate_parent_) {
        x += r.X;
        y += r.Y;
    }
    // Centring truncates towards zero, as C++ division does.
    if (align_horz_ == ihRight) x += r.Width - w;
    if (align_horz_ == ihCenter) x += (r.Width - w) / 2;
    if (align_vert_ == ivBottom) y += r.Height - h;
    if (align_vert_ == ivCenter) y += (r.Height - h) / 2;

    const TiRect& clip = target.ClipRect();
    const int64_t clipRight = clip.Right();
    const int64_t clipBottom = clip.Bottom();
    if (repeat_horz_) x = TileStart(x, w, clip.X);
    if (repeat_vert_) y = TileStart(y, h, clip.Y);
    // A single picture wholly outside the clip area draws nothing; leaving
    // it out keeps every position drawn within the 32-bit range.
    if (x + w <= clip.X || y + h <= clip.Y) return;

    for (int64_t row = y; row < clipBottom; row += h) {
        for (int64_t column = x; column < clipRight; column += w) {
            DrawOnce(target, static_cast<int32_t>(column), static_cast<int32_t>(row));
            if (!repeat_horz_) break;
        }
        if (!repeat_vert_) break;
    }
}
