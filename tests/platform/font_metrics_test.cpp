// Font heights as the toolkit gives them and the metrics reported for them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "pixel/text_draw.h"
#include "platform/font_cache.h"
#include "platform/font_description.h"

using namespace platform;

namespace {

// A DejaVu Sans font at the given toolkit height; a negative height asks for the em in pixels and
// a positive one for the whole cell.
TFont Sans(int32_t height) {
    TFont f;
    f.SetName("DejaVu Sans");
    f.SetHeight(height);
    return f;
}

}  // namespace

TEST(FontMetrics, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int32_t a, b, c, expected;
    } cases[] = {
        {-21, 72, 96, -16},  // -15.75
        {64, 96, 72, 85},    // 85.33
        {3, 1, 2, 2},        // 1.5
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {5, 1, 0, -1},       // zero divisor
        {2000000000, 3, 4, 1500000000},  // the product exceeds 32 bits
    };
    // MulDiv computes a*b/c with the product kept wider than 32 bits and rounds halves away from
    // zero. So -21*72/96 = -15.75 gives -16, 3/2 = 1.5 gives 2 and -3/2 gives -2; a zero divisor
    // gives -1.
    for (const Case& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(FontMetrics, SizeInPointsAndHeightInPixels) {
    TFont f;
    // The default height -11 is 11*72/96 = 8.25 points, reported as 8.
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetHeight(-21);
    // Height -21 is 21*72/96 = 15.75, rounded to 16 points; 64 points back is 64*96/72 = 85.33,
    // height -85.
    EXPECT_EQ(f.Size(), 16);
    f.SetSize(f.Size() * 4);  // the supersampled text image scales points
    EXPECT_EQ(f.Height(), -85);
}

TEST(FontMetrics, NegativeHeightIsTheEmPositiveTheCell) {
    // DejaVu Sans: 2048 units per em, cell 1901 above and 483 below.
    const TextMetrics em = GetTextMetrics(Sans(-13));
    // A negative height is the em itself, so -13 asks for exactly 13 pixels per em.
    EXPECT_EQ(FaceFor(Sans(-13)).PixelsPerEm(), 13);
    EXPECT_EQ(em.Ascent, 12);   // 1901 * 13 / 2048 = 12.07
    EXPECT_EQ(em.Descent, 3);   // 3.07
    EXPECT_EQ(em.Height, 15);
    EXPECT_EQ(em.InternalLeading, 2);

    const TextMetrics cell = GetTextMetrics(Sans(16));
    EXPECT_EQ(FaceFor(Sans(16)).PixelsPerEm(), 14);  // 16 * 2048 / 2384 = 13.74
    EXPECT_EQ(cell.Height, 16);
    EXPECT_EQ(cell.InternalLeading, 2);
    EXPECT_EQ(&FaceFor(Sans(16)), &FaceFor(Sans(-14)));  // the same size shares one face

    // Height 0 is the default 8 points.
    EXPECT_EQ(FaceFor(Sans(0)).PixelsPerEm(), 11);
}

TEST(FontMetrics, WidthsFollowTheFaceTables) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const TextMetrics m = GetTextMetrics(Sans(-20));
    // Both widths are the font tables' units scaled to the 20-pixel em with MulDiv, so the face is
    // opened with FreeType directly to read the same tables.
    EXPECT_EQ(m.AveCharWidth, MulDiv(os2->xAvgCharWidth, 20, face->units_per_EM));
    EXPECT_EQ(m.MaxCharWidth, MulDiv(face->max_advance_width, 20, face->units_per_EM));
    EXPECT_GE(m.ExternalLeading, 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
