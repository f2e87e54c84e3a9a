#pragma once
// TiEffectBitmap: the picture of an effect. It is loaded through the loader
// at the depth its style needs and drawn into the control's rectangle of the
// page bitmap, placed by alignment and scroll offset, once or tiled over the
// area being repainted.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/scroll_border.h"
#include "platform/color.h"
#include "platform/persistent.h"
#include "platform/rect.h"
#include "platform/report_error.h"

enum TiAlignHorz { ihLeft, ihCenter, ihRight };
enum TiAlignVert { ivTop, ivCenter, ivBottom };

// How the picture is loaded (24-bit colour or 8-bit grey) and drawn.
enum TiEffectBitmapStyle {
    ebs24BitsColor,        // plain copy
    ebs8BitsCut,           // grey copy, the same as ebs8BitsGray
    ebs8BitsGray,          // grey copy
    ebs8BitsWatermark,     // Color painted where the picture is black
    ebs24BitsTransparent,  // copy leaving out the pixels equal to Color
    ebs8BitsMonochrome,    // the grey picture multiplied by Color
};

// Shortens a move (dx, dy) of a picture lying at picture so that it keeps
// the border rule against the frame (0, 0, frameWidth, frameHeight).
void LimitPictureScroll(int32_t& dx, int32_t& dy, const TiRect& picture, int32_t frameWidth, int32_t frameHeight,
                        TiScrollBorder border);

// Loads a picture of an effect at the depth of Bitmap: through the loader
// when there is one, else from the file of that name. A picture that is
// nowhere gives nullptr, so that it is simply absent; decoding errors pass on.
template <class Bitmap>
std::unique_ptr<Bitmap> LoadEffectPicture(TiLoader* loader, const std::string& fileName) {
    auto picture = std::make_unique<Bitmap>();
    if (loader)
        picture->LoadFromLoader(*loader, fileName);
    else
        picture->LoadFromFile(fileName);
    if (picture->IsEmpty()) return nullptr;
    return picture;
}

// LoadEffectPicture for pictures the control can do without (a button's
// state pictures, a mask, maps, slides): one that is named empty, missing or
// cannot be decoded is absent, the failure reported.
template <class Bitmap>
std::unique_ptr<Bitmap> LoadPictureOrNothing(TiLoader* loader, const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    try {
        return LoadEffectPicture<Bitmap>(loader, fileName);
    } catch (const std::exception& error) {
        platform::ReportSwallowed("the picture '" + fileName + "' is left out", &error);
        return nullptr;
    }
}

class TiEffectBitmap : public TiPersistent {
public:
    // Alignment and tiling take effect at the next drawing.
    TiAlignHorz AlignHorz() const { return align_horz_; }
    void SetAlignHorz(TiAlignHorz v) { align_horz_ = v; }
    TiAlignVert AlignVert() const { return align_vert_; }
    void SetAlignVert(TiAlignVert v) { align_vert_ = v; }
    bool RepeatHorz() const { return repeat_horz_; }
    void SetRepeatHorz(bool v) { repeat_horz_ = v; }
    bool RepeatVert() const { return repeat_vert_; }
    void SetRepeatVert(bool v) { repeat_vert_ = v; }
    // The pictures follow a new style at the next Load.
    TiEffectBitmapStyle Style() const { return style_; }
    void SetStyle(TiEffectBitmapStyle v) { style_ = v; }
    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& v);
    bool CoordinateParent() const { return coordinate_parent_; }
    void SetCoordinateParent(bool v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);

    // The scroll position of the picture.
    int32_t OffsetX() const { return offset_x_; }
    int32_t OffsetY() const { return offset_y_; }
    void SetOffsetX(int32_t v);
    void SetOffsetY(int32_t v);
    void ScrollBy(int32_t dx, int32_t dy);
    // Shortens a scroll step by the border rule against the frame; no limit
    // while no picture is loaded.
    void LimitScroll(int32_t& dx, int32_t& dy, int32_t frameWidth, int32_t frameHeight, TiScrollBorder border) const;

    // At most one of them is held; a picture that could not be found is
    // not held at all.
    TiBitmap24* Picture24() const { return picture24_.get(); }
    TiBitmap8* Picture8() const { return picture8_.get(); }
    int32_t PictureWidth() const;
    int32_t PictureHeight() const;

    // Without a loader the file name is read from disk. A picture that
    // cannot be decoded is discarded and the error passes on.
    void Load(TiLoader* loader) override;
    void Unload() override;

    // Draws the picture for the rectangle r of target, clipped to target's
    // ClipRect.
    virtual void Draw(TiBitmap24& target, TiRect r);

private:
    bool Uses24Bits() const { return style_ == ebs24BitsColor || style_ == ebs24BitsTransparent; }
    // The picture drawn in the current style; nullptr when there is none.
    const TiBitmapAbstract* StylePicture() const;
    void DrawOnce(TiBitmap24& target, int32_t x, int32_t y) const;
    void FreePictures();

    TiAlignHorz align_horz_ = ihLeft;
    TiAlignVert align_vert_ = ivTop;
    bool repeat_horz_ = false;
    bool repeat_vert_ = false;
    TiEffectBitmapStyle style_ = ebs24BitsColor;
    std::string file_name_;
    bool coordinate_parent_ = false;
    TColor color_ = clWhite;
    int32_t offset_x_ = 0;
    int32_t offset_y_ = 0;
    std::unique_ptr<TiBitmap24> picture24_;
    std::unique_ptr<TiBitmap8> picture8_;
};
