// The embedded title font and the cursor pictures as the build made them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <png.h>

#include <string_view>

#include "platform/files.h"
#include "tests/assetgen/built_assets.h"
#include "tools/assetgen/font_rename.h"

namespace {

struct FontInfo {
    std::string family;
    bool polishGlyphs = false;
    bool copyrightKept = false;
};

// If the face cannot be opened, the family stays empty and both flags stay false, so the
// expectations in the caller fail instead of crashing.
FontInfo Inspect(const std::string& path) {
    FontInfo info;
    FT_Library library;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        info.family = face->family_name ? face->family_name : "";
        info.polishGlyphs = true;
        // FreeType returns glyph index 0 for a missing character, so one missing Polish letter
        // clears the flag.
        for (char32_t c : std::u32string_view(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) info.polishGlyphs &= FT_Get_Char_Index(face, c) != 0;
        for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
            FT_SfntName name;
            if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.name_id == 0 && name.string_len > 0) info.copyrightKept = true;
        }
        // The face is released before the library that owns it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return info;
}

TEST(EmbeddedFont, ResolvesAsItsFamilyWithPolishLetters) {
    SKIP_WITHOUT_ASSETS();
    for (auto [file, family] : {std::pair{"EMBED6", "Embed 6"}, std::pair{"EMBED4", "Embed 4"}}) {
        const FontInfo info = Inspect(built_assets::Folder() + "/" + file);
        EXPECT_EQ(info.family, family);
        EXPECT_TRUE(info.polishGlyphs) << file;
        EXPECT_TRUE(info.copyrightKept) << file;
    }
}

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    // TrueType words are big-endian.
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

uint32_t Sum(const std::vector<uint8_t>& b, size_t from, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; i += 4) {
        uint32_t w = 0;
        // A final partial word is padded with zeros: a size of 6 adds bytes 0 to 3, then bytes 4,
        // 5, 0, 0; the uint32_t sum wraps modulo 2^32 like a TrueType checksum.
        for (size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < size ? b[from + i + k] : 0);
        sum += w;
    }
    return sum;
}

// The renamed file keeps the TrueType checksums right: each table's, and the
// whole file's through the head table's adjustment.
TEST(EmbeddedFont, RenamingKeepsTheChecksums) {
    const std::vector<uint8_t> font = assetgen::RenameFontFamily(platform::ReadFileBytes(FONT_SOURCE), "Embed 6");
    // The head table's checksum adjustment is set so that the whole file's words add up to
    // 0xB1B0AFBA.
    EXPECT_EQ(Sum(font, 0, font.size()), 0xB1B0AFBAu);
    // numTables is the 16-bit big-endian value at offset 4 of the offset table.
    const uint32_t tables = (font[4] << 8) | font[5];
    for (uint32_t i = 0; i < tables; ++i) {
        // Table records start after the 12-byte offset table; each 16-byte record holds tag,
        // checksum, offset and length.
        const size_t r = 12 + 16 * i;
        const uint32_t tag = Word(font, r), offset = Word(font, r + 8), length = Word(font, r + 12);
        if (tag == 0x68656164) continue;  // 'head' holds the adjustment itself
        EXPECT_EQ(Word(font, r + 4), Sum(font, offset, length)) << "table " << i;
    }
    // A six-byte input that starts with the OTTO signature must be refused with an exception.
    EXPECT_THROW(assetgen::RenameFontFamily({'O', 'T', 'T', 'O', 0, 0}, "Embed 6"), std::exception);
}

struct PngInfo {
    uint32_t width = 0, height = 0;
    int colourType = -1;
    std::vector<uint8_t> rgba;
};

PngInfo ReadPng(const std::string& path) {
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure width and height stay 0, so the caller's size assertions fail.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return info;
    info.width = image.width;
    info.height = image.height;
    // This is 1 if the file's own format carries alpha, else 0; it is not the PNG colour type
    // byte.
    info.colourType = (image.format & PNG_FORMAT_FLAG_ALPHA) ? 1 : 0;
    // Every picture is read as RGBA whatever it holds, so byte 3 of each pixel is its alpha.
    image.format = PNG_FORMAT_RGBA;
    info.rgba.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, info.rgba.data(), 0, nullptr);
    return info;
}

TEST(Cursors, TenPicturesOf32By32WithAlphaAndAnOpaqueHotSpot) {
    SKIP_WITHOUT_ASSETS();
    struct Cursor {
        const char* name;
        int x, y;
    };
    const Cursor cursors[] = {{"HANDOPENED", 15, 12}, {"HANDCLOSED", 15, 12}, {"FINGER", 6, 0},  {"FINGERPUSH", 6, 2},
                              {"CROSSMOVE", 14, 14},  {"ZOOM", 10, 10},       {"ROTATE", 15, 13}, {"PAINT", 6, 7},
                              {"PROBE", 6, 27},       {"CD", 8, 10}};
    for (const Cursor& c : cursors) {
        const PngInfo png = ReadPng(built_assets::Folder() + "/cursors/" + c.name + ".png");
        ASSERT_EQ(png.width, 32u) << c.name;
        ASSERT_EQ(png.height, 32u) << c.name;
        EXPECT_EQ(png.colourType, 1) << c.name << " has no alpha";
        int clear = 0, opaque = 0;
        // Starting at index 3 and stepping by 4 visits only alpha bytes; partly transparent pixels
        // count as neither clear nor opaque.
        for (size_t i = 3; i < png.rgba.size(); i += 4) clear += png.rgba[i] == 0, opaque += png.rgba[i] == 255;
        EXPECT_GT(clear, 300) << c.name;
        EXPECT_GT(opaque, 40) << c.name;
        // The hot spot is where the cursor acts: on the drawing or next to it.
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = c.x + dx, y = c.y + dy;
                // The bounds check matters for hot spots at an edge, such as FINGER at row 0,
                // where the row above lies outside the picture.
                if (x >= 0 && y >= 0 && x < 32 && y < 32 && png.rgba[(y * 32 + x) * 4 + 3] == 255) near = true;
            }
        EXPECT_TRUE(near) << c.name;
    }
}

}  // namespace
