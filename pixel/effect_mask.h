#pragma once
// TiEffectMask: the last step of an effect. It has the effect's content
// painted and then cuts it to a mask picture, makes it partly transparent,
// or both, against what the target held before.
//
// The mask file is black where the effect shows. While Alpha is 0 the held
// mask is the file inverted (255 = the effect shows), which is the weight
// DrawMasked wants for the background; while Alpha is not 0 it holds the
// file values, which DrawMaskedAlpha moves by Alpha. Switching Alpha between
// 0 and non-zero inverts a loaded mask in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/effect_bitmap.h"
#include "platform/persistent.h"
#include "platform/rect.h"

class TiEffectMask : public TiPersistent {
public:
    using Painter = std::function<void(TiBitmap24& target, TiRect r)>;

    // Transparency of the whole effect: 0 opaque, 255 invisible.
    uint8_t Alpha() const { return alpha_; }
    void SetAlpha(uint8_t v);
    bool CoordinateParent() const { return coordinate_parent_; }
    void SetCoordinateParent(bool v);
    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& v);

    int32_t OffsetX() const { return offset_x_; }
    int32_t OffsetY() const { return offset_y_; }
    void SetOffsetX(int32_t v);
    void SetOffsetY(int32_t v);
    void ScrollBy(int32_t dx, int32_t dy);
    // Shortens a scroll step by the border rule against the frame; no limit
    // while no mask is loaded.
    void LimitScroll(int32_t& dx, int32_t& dy, int32_t frameWidth, int32_t frameHeight, TiScrollBorder border) const;

    // Held in the stored convention above; nullptr when there is none.
    TiBitmap8* MaskPicture() const { return mask_.get(); }

    // Paints the effect's content; the owning effect sets it.
    Painter ContentPainter;

    // A mask that cannot be loaded is dropped without an error: the effect
    // is then drawn unmasked.
    void Load(TiLoader* loader) override;
    void Unload() override;

    // Draws the content for the rectangle r of target through the mask and
    // Alpha, within target's ClipRect.
    virtual void Draw(TiBitmap24& target, TiRect r);

private:
    uint8_t alpha_ = 0;
    bool coordinate_parent_ = false;
    std::string file_name_;
    int32_t offset_x_ = 0;
    int32_t offset_y_ = 0;
    std::unique_ptr<TiBitmap8> mask_;
};
