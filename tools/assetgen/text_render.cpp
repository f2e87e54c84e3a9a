/*
 * Sets UTF-8 labels onto a Canvas with FreeType. The constructor opens one library and one face,
 * kept behind the private Face. Each method decodes its text with DecodeUtf8 and walks the code
 * points, adding the kerning between neighbours, each glyph's advance from LoadGlyph and the
 * style's tracking. Measure only loads outlines, while CapHeight, InkLeft and Draw render into the
 * face's single glyph slot, whose bitmap holds only until the next LoadGlyph. Draw also records
 * each glyph's place through the canvas's NoteText.
 */
#include "tools/assetgen/text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

#include "platform/exception.h"

namespace assetgen {

struct TextRenderer::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace {

// Only a–z and the nine Polish lower-case letters are mapped, and every other code point is
// returned unchanged.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    switch (c) {  // the Polish letters
        case U'ą': return U'Ą';
        case U'ć': return U'Ć';
        case U'ę': return U'Ę';
        case U'ł': return U'Ł';
        case U'ń': return U'Ń';
        case U'ó': return U'Ó';
        case U'ś': return U'Ś';
        case U'ź': return U'Ź';
        case U'ż': return U'Ż';
        default: return c;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8, bool upperCase) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        // The lead byte gives the length. For example, C5 82 has extra 1, so cp starts as 0xC5 &
        // 0x1F = 5 and becomes (5 << 6) | 2 = 0x142. Continuation bytes past the end are dropped.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += extra + 1;
        out += upperCase ? Upper(cp) : cp;
    }
    return out;
}

TextRenderer::TextRenderer(const std::string& fontFile) : face_(new Face) {
    // Because the destructor does not run when the constructor throws, the library and the Face
    // are released here.
    if (FT_Init_FreeType(&face_->library) != 0 || FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0) {
        if (face_->library) FT_Done_FreeType(face_->library);
        delete face_;
        throw platform::Exception("Cannot open the font '" + fontFile + "'");
    }
}

TextRenderer::~TextRenderer() {
    FT_Done_Face(face_->face);
    FT_Done_FreeType(face_->library);
    delete face_;
}

namespace {

// Loads and renders one glyph into the face's slot; the advance in pixels.
// subpixel: the fraction of a pixel the glyph is moved right before it is rendered.
double LoadGlyph(FT_Face face, char32_t c, const TextStyle& style, bool render, double subpixel = 0) {
    // The size is set on every call, since all loads share the one face.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        throw platform::Exception("Cannot load a glyph");
    // FreeType gives the advance in 26.6 fixed point, so it is divided by 64.
    double advance = face->glyph->advance.x / 64.0;
    if (style.bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The strength grows with the size: at 24 px it is 64 units, one pixel, and the advance
        // widens by the same amount.
        const FT_Pos strength = style.pixelSize * 64 / 24;
        FT_Outline_Embolden(&face->glyph->outline, strength);
        advance += strength / 64.0;
    }
    if (render && subpixel != 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Translate(&face->glyph->outline, static_cast<FT_Pos>(std::lround(subpixel * 64)), 0);
    if (render && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        throw platform::Exception("Cannot render a glyph");
    return advance;
}

double Kerning(FT_Face face, char32_t left, char32_t right) {
    // The first letter has no left neighbour, so there is no kerning.
    if (!FT_HAS_KERNING(face) || !left) return 0;
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNFITTED, &k);
    return k.x / 64.0;
}

}  // namespace

double TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    double x = 0;
    char32_t previous = 0;
    const std::u32string text = DecodeUtf8(utf8, style.upperCase);
    for (char32_t c : text) {
        x += Kerning(face_->face, previous, c) + LoadGlyph(face_->face, c, style, false) + style.tracking;
        previous = c;
    }
    // Tracking is added after every letter and taken off once, so the last letter has none. With
    // advances 6 and 7 and tracking 1, x reaches 15 and 14 is returned.
    return text.empty() ? 0 : x - style.tracking;
}

double TextRenderer::CapHeight(const TextStyle& style) {
    LoadGlyph(face_->face, U'H', style, true);
    // The top of the rendered H gives the cap height in whole pixels.
    return face_->face->glyph->bitmap_top;
}

int TextRenderer::InkLeft(std::string_view utf8, const TextStyle& style) {
    const std::u32string text = DecodeUtf8(utf8, style.upperCase);
    if (text.empty()) return 0;
    LoadGlyph(face_->face, text[0], style, true);
    const FT_GlyphSlot slot = face_->face->glyph;
    // The first column inked at half strength or more: a faint fringe
    // before a stem does not count as where the letter starts.
    for (unsigned col = 0; col < slot->bitmap.width; ++col)
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            if (slot->bitmap.buffer[row * slot->bitmap.pitch + col] >= 128) return slot->bitmap_left + static_cast<int>(col);
    // If no column reaches 128, the bitmap's left edge is used.
    return slot->bitmap_left;
}

double TextRenderer::Draw(Canvas& canvas, double x, int baseline, std::string_view utf8, const TextStyle& style,
                          Rgb colour, double alpha) {
    const double start = x;
    char32_t previous = 0;
    DrawnText drawn{std::string(utf8), style.pixelSize, baseline, colour, true, {}};
    for (char32_t c : DecodeUtf8(utf8, style.upperCase)) {
        x += Kerning(face_->face, previous, c);
        previous = c;
        // Glyphs are placed to a quarter of a pixel, so letter spacing stays even.
        const double whole = std::floor(x), quarter = std::round((x - whole) * 4) / 4;
        const double advance = LoadGlyph(face_->face, c, style, true, quarter);
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(whole) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        drawn.glyphs.push_back({c, left, static_cast<int>(bitmap.width)});
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const unsigned char v = bitmap.buffer[row * bitmap.pitch + col];
                if (!v) continue;
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                // Any inked pixel inside the canvas whose coverage is below 1 clears
                // onPaintedGround. Pixels outside the canvas still go to Blend.
                if (px >= 0 && py >= 0 && px < canvas.Width() && py < canvas.Height() && canvas.CoverageAt(px, py) < 1)
                    drawn.onPaintedGround = false;
                canvas.Blend(px, py, colour, alpha * v / 255.0);
            }
        x += advance + style.tracking;
    }
    canvas.NoteText(std::move(drawn));
    // Unlike Measure, this advance includes the tracking after the last letter.
    return x - start;
}

}  // namespace assetgen
