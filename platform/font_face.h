#pragma once
// One font file opened at one pixel size, with the glyphs it has drawn so
// far. Glyphs are looked up by code page 1250 byte, rendered once with grey
// anti-aliasing and kept. Bold and italic the file lacks are synthesised:
// bold widens every outline and advance by whole pixels, italic slants it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_metrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace platform {

// A rendered glyph: coverage 0 (no ink) .. 255 (full ink), rows top-down.
struct GlyphImage {
    int32_t left = 0;     // from the pen position to the first column
    int32_t top = 0;      // from the baseline up to the first row
    int32_t width = 0;
    int32_t rows = 0;
    int32_t advance = 0;  // whole pixels to the next pen position
    std::vector<uint8_t> coverage;  // width * rows
};

struct FontFaceKey {
    std::string path;
    int index = 0;
    int32_t pixelsPerEm = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;

    bool operator<(const FontFaceKey& other) const;
};

class FontFace {
public:
    // Raises platform::Exception when the file cannot be opened as a font.
    FontFace(FT_LibraryRec_* library, const FontFaceKey& key);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontFaceKey& Key() const { return key_; }
    int32_t PixelsPerEm() const { return key_.pixelsPerEm; }
    const TextMetrics& Metrics() const { return metrics_; }
    const std::string& FamilyName() const { return family_; }

    const GlyphImage& Glyph(unsigned char c);
    // The glyph index the face maps the byte's character to (0: .notdef).
    uint32_t GlyphIndex(unsigned char c) const { return glyph_index_[c]; }
    // Whole pixels added between the two characters (0 without kerning).
    int32_t Kerning(unsigned char left, unsigned char right) const;
    // Advance sum of a run of characters, kerning included.
    int32_t RunWidth(std::string_view text);

    // The underline stroke: its top row below the baseline and its thickness.
    int32_t UnderlineOffset() const { return underline_offset_; }
    int32_t UnderlineThickness() const { return underline_thickness_; }

private:
    GlyphImage Render(unsigned char c);

    FontFaceKey key_;
    FT_FaceRec_* face_ = nullptr;
    std::string family_;
    int32_t bold_extra_ = 0;  // pixels a synthetic bold adds to each advance
    bool has_kerning_ = false;
    TextMetrics metrics_;
    int32_t underline_offset_ = 0;
    int32_t underline_thickness_ = 1;
    std::array<uint32_t, 256> glyph_index_{};
    std::array<std::unique_ptr<GlyphImage>, 256> glyphs_;
};

}  // namespace platform
