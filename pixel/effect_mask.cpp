#include "pixel/effect_mask.h"

namespace {

// A copy of the target's clip area, the only part a repaint can change.
std::unique_ptr<TiBitmap24> SnapshotClip(const TiBitmap24& target) {
    const TiRect& clip = target.ClipRect();
    auto snapshot = std::make_unique<TiBitmap24>();
    snapshot->SetSize(clip.Width, clip.Height);
    target.CopyRect(clip, 0, 0, *snapshot);
    return snapshot;
}

}  // namespace

void TiEffectMask::SetAlpha(uint8_t v) {
    if (v == alpha_) return;
    // Opaque and translucent drawing read the mask the opposite way round.
    if ((v == 0) != (alpha_ == 0) && mask_) mask_->InvertAll();
    alpha_ = v;
    Changed();
}

void TiEffectMask::SetCoordinateParent(bool v) {
    if (v == coordinate_parent_) return;
    coordinate_parent_ = v;
    Changed();
}

void TiEffectMask::SetFileName(const std::string& v) {
    if (v == file_name_) return;
    file_name_ = v;
    Reload();
    Changed();
}

void TiEffectMask::SetOffsetX(int32_t v) {
    if (v == offset_x_) return;
    offset_x_ = v;
    Changed();
}

void TiEffectMask::SetOffsetY(int32_t v) {
    if (v == offset_y_) return;
    offset_y_ = v;
    Changed();
}

void TiEffectMask::ScrollBy(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) return;
    offset_x_ += dx;
    offset_y_ += dy;
    Changed();
}

void TiEffectMask::LimitScroll(int32_t& dx, int32_t& dy, int32_t frameWidth, int32_t frameHeight,
                               TiScrollBorder border) const {
    if (!mask_) return;
    LimitPictureScroll(dx, dy, MakeRect(offset_x_, offset_y_, mask_->Width(), mask_->Height()), frameWidth,
                       frameHeight, border);
}

void TiEffectMask::Load(TiLoader* loader) {
    if (Loaded()) return;
    // An unreadable mask leaves the effect unmasked.
    mask_ = LoadPictureOrNothing<TiBitmap8>(loader, file_name_);
    if (mask_ && alpha_ == 0) mask_->InvertAll();
    TiPersistent::Load(loader);
}

void TiEffectMask::Unload() {
    if (!Loaded()) return;
    TiPersistent::Unload();
    mask_.reset();
}

void TiEffectMask::Draw(TiBitmap24& target, TiRect r) {
    if (!ContentPainter || alpha_ == 255) return;
    if (!mask_ && alpha_ == 0) {
        ContentPainter(target, r);
        return;
    }

    // The snapshots hold the clip area only; s is r inside them.
    const TiRect clip = target.ClipRect();
    const TiRect s = MakeRect(r.X - clip.X, r.Y - clip.Y, r.Width, r.Height);
    const std::unique_ptr<TiBitmap24> background = SnapshotClip(target);
    if (!mask_) {
        ContentPainter(target, r);
        // The background shows with weight Alpha over the new content.
        target.DrawAlpha(*background, static_cast<uint8_t>(255 - alpha_), s, r.X, r.Y);
        return;
    }

    // The mask pixels that go with r's top-left corner: the mask lies at
    // its offset from r, or from the target's origin with CoordinateParent.
    TiRect maskRect = MakeRect(-offset_x_, -offset_y_, r.Width, r.Height);
    if (coordinate_parent_) {
        maskRect.X += r.X;
        maskRect.Y += r.Y;
    }
    ContentPainter(target, r);
    if (alpha_ == 0) {
        // The held mask is 255 where the effect shows: the background comes
        // back where the file is white.
        target.DrawMasked(*background, *mask_, s, maskRect, r.X, r.Y);
        return;
    }
    const std::unique_ptr<TiBitmap24> content = SnapshotClip(target);
    background->CopyTo(target, clip.X, clip.Y);
    target.DrawMaskedAlpha(*content, *mask_, s, maskRect, r.X, r.Y, alpha_);
}
