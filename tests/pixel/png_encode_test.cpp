// PNG encoding: the picture decodes back to the very same pixels, top row
// first, and carries its texts as tEXt chunks.
#include "pixel/png_encode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "pixel/bitmap.h"
#include "pixel/image_decode.h"

namespace {

// Every pixel differs from its neighbours and rows differ, so that a
// flipped, shifted or channel-swapped picture cannot pass; the odd width
// gives the bitmap row padding.
void FillTestPicture(TiBitmap24& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.PixelAddress(x, y);
            p[0] = static_cast<uint8_t>(x * 19 + y * 29 + 100);  // blue
            p[1] = static_cast<uint8_t>(y * 53 + 7);             // green
            p[2] = static_cast<uint8_t>(x * 37 + y * 11);        // red
        }
}

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The file's chunks by type, read straight from its bytes.
std::multimap<std::string, std::string> Chunks(const std::vector<uint8_t>& png) {
    std::multimap<std::string, std::string> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = BigEndian(&png[at]);
        if (at + 12 + length > png.size()) break;
        chunks.emplace(std::string(reinterpret_cast<const char*>(&png[at + 4]), 4),
                       std::string(reinterpret_cast<const char*>(&png[at + 8]), length));
        at += 12 + length;
    }
    return chunks;
}

TEST(PngEncode, DecodesBackToTheSamePixelsAndCarriesItsTexts) {
    TiBitmap24 picture;
    FillTestPicture(picture, 7, 5);
    const std::string colours = "blacha #A0947C\ncokol #BFA688\n";
    const std::string title = "Jarz\352bina";  // Latin-1, as tEXt holds it
    const std::vector<uint8_t> png = EncodePng(picture, {{"Kolory", colours}, {"Title", title}});
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);

    TiBitmap24 decoded;
    DecodePng(png, decoded, kMaxPictureSide);
    ASSERT_EQ(decoded.Width(), 7);
    ASSERT_EQ(decoded.Height(), 5);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(std::memcmp(decoded.PixelAddress(0, y), picture.PixelAddress(0, y), 7 * 3), 0) << "row " << y;

    const auto chunks = Chunks(png);
    const auto header = chunks.find("IHDR");
    ASSERT_NE(header, chunks.end());
    EXPECT_EQ(header->second.substr(8, 2), std::string("\x08\x02", 2)) << "8-bit RGB";
    std::map<std::string, std::string> texts;
    for (auto [it, end] = chunks.equal_range("tEXt"); it != end; ++it) {
        const size_t zero = it->second.find('\0');
        ASSERT_NE(zero, std::string::npos);
        texts[it->second.substr(0, zero)] = it->second.substr(zero + 1);
    }
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"Kolory", colours}, {"Title", title}}));
}

TEST(PngEncode, RefusesWhatAPngCannotHold) {
    TiBitmap24 picture;
    EXPECT_THROW(EncodePng(picture), TiEncodeError) << "an empty picture";
    FillTestPicture(picture, 2, 2);
    for (const std::string& keyword :
         {std::string(), std::string(" Kolory"), std::string("Kol\nory"), std::string(80, 'k')})
        EXPECT_THROW(EncodePng(picture, {{keyword, "x"}}), TiEncodeError) << keyword;
    EXPECT_NO_THROW(EncodePng(picture, {{std::string(79, 'k'), "x"}}));
}

}  // namespace
