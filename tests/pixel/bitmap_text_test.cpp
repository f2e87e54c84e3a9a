// Text drawn at a point into a 24-bit bitmap: the platform's one-line
// drawing, only on a device-backed bitmap, inside the ClipRect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/text_draw.h"

namespace {

platform::TFont Sans() {
    platform::TFont f;
    f.SetName("DejaVu Sans");
    f.SetHeight(-13);
    f.SetColor(RGBColor(10, 120, 200));
    return f;
}

struct Page : TiBitmap24 {
    Page(bool deviceBacked, TiRect clip) {
        SetDeviceBacked(deviceBacked);
        SetSize(60, 24);
        FillRect(Bounds(), clWhite);
        SetClipRect(clip);
    }
    bool operator==(const Page& other) const {
        return std::equal(Bits(), Bits() + ImageSize(), other.Bits());
    }
};

TEST(BitmapText, DrawTextIsTheOneLineDrawingInsideTheClipRect) {
    const std::string text = "Ab&c\r\n\xB3";  // as it is: no prefix, no line break
    struct Case {
        int x, y;
        TiRect clip;
    } cases[] = {
        {2, 3, MakeRect(0, 0, 60, 24)},
        {-4, -5, MakeRect(0, 0, 60, 24)},
        {5, 2, MakeRect(10, 4, 20, 9)},
    };
    for (const Case& c : cases) {
        Page drawn(true, c.clip), expected(true, c.clip);
        drawn.DrawText(c.x, c.y, Sans(), text);
        platform::TextOut(expected, c.x, c.y, Sans(), text);
        EXPECT_TRUE(drawn == expected) << c.x << "," << c.y;
        Page blank(true, c.clip);
        EXPECT_FALSE(drawn == blank) << "something was drawn";

        // Nothing outside the clip rectangle.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x) {
                if (x >= c.clip.X && x < c.clip.Right() && y >= c.clip.Y && y < c.clip.Bottom()) continue;
                const uint8_t* p = drawn.PixelAddress(x, y);
                ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
            }
    }
}

TEST(BitmapText, APlainBitmapReceivesNoText) {
    Page plain(false, MakeRect(0, 0, 60, 24));
    plain.DrawText(2, 3, Sans(), "Ab");
    EXPECT_TRUE(plain == Page(false, MakeRect(0, 0, 60, 24)));

    TiBitmap24 empty;
    empty.SetDeviceBacked(true);
    empty.DrawText(0, 0, Sans(), "Ab");  // nothing to draw into, no failure
    EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
