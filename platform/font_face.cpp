/*
 * Opens one font file at one pixel size through FreeType and draws code page 1250 bytes with it.
 * The constructor sizes the face, maps all 256 bytes to glyph indices, scales the design metrics
 * and derives the underline stroke; Glyph then renders each byte on first request and keeps the
 * image. Synthetic bold and italic change the outline before rendering, and the bold widening is
 * also added to every advance and to the metrics. Kerning and RunWidth round FreeType's 26.6
 * fixed-point values to whole pixels.
 */
#include "platform/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/font_description.h"

namespace platform {

bool FontFaceKey::operator<(const FontFaceKey& other) const {
    return std::tie(path, index, pixelsPerEm, syntheticBold, syntheticItalic) <
           std::tie(other.path, other.index, other.pixelsPerEm, other.syntheticBold, other.syntheticItalic);
}

FontFace::FontFace(FT_Library library, const FontFaceKey& key) : key_(key) {
    // FreeType can leave the handle set on failure, so it is cleared before throwing to keep the
    // destructor from closing it.
    if (FT_New_Face(library, key.path.c_str(), key.index, &face_) != 0) {
        face_ = nullptr;
        throw Exception("Cannot open the font file \"" + key.path + "\"");
    }
    if (face_->family_name) family_ = Utf8ToCp1250(face_->family_name);
    // The Unicode charmap lets the Cp1250ToUnicode values below be looked up directly.
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);

    const FontDesignMetrics design = ReadDesignMetrics(face_);
    // A bitmap-only file cannot be scaled, so its first fixed size is used whatever the key asks
    // for.
    if (FT_IS_SCALABLE(face_)) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(key_.pixelsPerEm));
    } else if (face_->num_fixed_sizes > 0) {
        FT_Select_Size(face_, 0);
    }
    // The toolkit's simulated bold: one more pixel of stem per 24 of em.
    if (key.syntheticBold) bold_extra_ = std::max(1, (key_.pixelsPerEm + 12) / 24);
    has_kerning_ = FT_HAS_KERNING(face_);
    metrics_ = ScaleMetrics(design, key_.pixelsPerEm, bold_extra_);

    for (int c = 0; c < 256; ++c) {
        const char32_t u = Cp1250ToUnicode(static_cast<unsigned char>(c));
        glyph_index_[c] = FT_Get_Char_Index(face_, u);
    }
    // This must come after the index table is filled, because Glyph('x') renders through it.
    if (metrics_.AveCharWidth == 0) metrics_.AveCharWidth = Glyph('x').advance;

    underline_thickness_ = std::max(1, MulDiv(design.UnderlineThickness, key_.pixelsPerEm, design.UnitsPerEm));
    const int32_t centre = MulDiv(-design.UnderlinePosition, key_.pixelsPerEm, design.UnitsPerEm);
    // The design position is the stroke's centre below the baseline, so half the thickness is
    // taken off to get its top row.
    underline_offset_ = std::max(1, centre - underline_thickness_ / 2);
    // Keep the stroke inside the cell so a line's underline never reaches
    // into the next line.
    underline_offset_ = std::max(1, std::min(underline_offset_, metrics_.Descent - underline_thickness_));
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

const GlyphImage& FontFace::Glyph(unsigned char c) {
    // Each byte is rendered at most once; the unique_ptr keeps the returned reference stable for
    // the face's life.
    if (!glyphs_[c]) glyphs_[c] = std::make_unique<GlyphImage>(Render(c));
    return *glyphs_[c];
}

int32_t FontFace::Kerning(unsigned char left, unsigned char right) const {
    if (!has_kerning_) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, glyph_index_[left], glyph_index_[right], FT_KERNING_DEFAULT, &delta) != 0) return 0;
    // Rounds 26.6 fixed point to the nearest pixel: a delta of 96 (1.5 px) gives (96 + 32) >> 6 =
    // 2.
    return static_cast<int32_t>((delta.x + 32) >> 6);
}

int32_t FontFace::RunWidth(std::string_view text) {
    int32_t width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Kerning applies between each pair of neighbours, so an empty or one-character run has
        // none.
        if (i > 0) width += Kerning(static_cast<unsigned char>(text[i - 1]), c);
        width += Glyph(c).advance;
    }
    return width;
}

GlyphImage FontFace::Render(unsigned char c) {
    GlyphImage g;
    // A glyph that fails to load comes back empty, with no ink and zero advance.
    if (FT_Load_Glyph(face_, glyph_index_[c], FT_LOAD_DEFAULT) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    // Every glyph, including those without outlines, gets the bold widening in its advance,
    // matching the metrics.
    g.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6) + bold_extra_;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (key_.syntheticBold) {
            // EmboldenXY takes 26.6 units, so whole pixels are multiplied by 64.
            const FT_Pos strength = static_cast<FT_Pos>(bold_extra_) * 64;
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
            // Widening grows the stems to both sides; keep the left bearing.
            FT_Outline_Translate(&slot->outline, strength / 2, 0);
        }
        if (key_.syntheticItalic) {
            // About 12 degrees, slanting to the right above the baseline.
            const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    // When rendering fails the glyph keeps its advance but has no image.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int32_t>(bitmap.width);
    g.rows = static_cast<int32_t>(bitmap.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int32_t y = 0; y < g.rows; ++y) {
        // A negative pitch stores the rows bottom-up.
        const int32_t row = bitmap.pitch >= 0 ? y : g.rows - 1 - y;
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * std::abs(bitmap.pitch);
        uint8_t* dst = g.coverage.data() + static_cast<size_t>(y) * g.width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int levels = std::max<int>(2, bitmap.num_grays);
            for (int32_t x = 0; x < g.width; ++x)
                dst[x] = levels == 256 ? src[x] : static_cast<uint8_t>(src[x] * 255 / (levels - 1));
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit per pixel, most significant bit first; other pixel modes leave the row at
            // zero coverage.
            for (int32_t x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return g;
}

}  // namespace platform
