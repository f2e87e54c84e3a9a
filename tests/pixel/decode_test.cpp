// Decoding PNG and JPEG pictures into 24-bit and 8-bit bitmaps; the
// pictures are made here with libpng and libjpeg.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/picture_writer.h"
#include "pixel/bitmap.h"
#include "pixel/image_decode.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "resources/loader.h"
#include "support/temp_dir.h"

namespace {

using picture_writer::EncodeJpeg;
using picture_writer::EncodePng;

// Channels in red, green, blue order, whereas a 24-bit bitmap stores blue, green, red, so the
// checks read red from byte 2.
struct Rgb {
    int r, g, b;
};

// The test picture: every pixel differs from its neighbours, and rows differ,
// so that a flipped or shifted picture cannot pass.
constexpr int kWidth = 7;   // odd: both depths have row padding
constexpr int kHeight = 5;  // enough rows for every interlace pass
// Each channel is reduced modulo 256 so it fits a byte; for example, pixel (0, 0) is (0, 7, 100)
// and pixel (1, 0) is (37, 7, 119).
Rgb Colour(int x, int y) { return {(x * 37 + y * 11) % 256, (y * 53 + 7) % 256, (x * 19 + y * 29 + 100) % 256}; }
// Values run over the full byte range; pixel (0, 0) is 3 and pixel (1, 0) is 34.
int Grey(int x, int y) { return (x * 31 + y * 47 + 3) % 256; }

// Samples of the test picture in a PNG layout, and the 8-bit colour each
// pixel must come back as.
struct PngCase {
    const char* what;
    // colorType is one of libpng's PNG_COLOR_TYPE_* values, and bitDepth is the bits per sample,
    // which must be a depth libpng allows for that type.
    int colorType, bitDepth;
    bool interlaced;
};

// Builds the samples row by row, left to right, one uint16_t per channel, encodes them with
// EncodePng, and sets expected, an out parameter, to the 8-bit colour the decoder must produce at
// each pixel.
std::vector<uint8_t> MakePng(const PngCase& c, std::function<Rgb(int, int)>& expected) {
    std::vector<uint16_t> samples;
    std::vector<uint8_t> palette;
    // The largest sample at this depth, which is also the highest palette index: 1 at 1 bit, 15 at
    // 4 bits, 255 at 8 and 65535 at 16.
    const int maxValue = (1 << c.bitDepth) - 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb rgb = Colour(x, y);
            // The expected colours of the alpha layouts are those of the same layouts without
            // alpha, so any blending with alpha makes the test fail.
            const int alpha = (x * 90 + y) % 256;   // must be ignored
            // At 16 bits v * 257 maps 0..255 onto 0..65535 exactly (255 * 257 = 65535), so a
            // decoder that takes the high byte gets v back.
            auto wide = [&](int v) { return static_cast<uint16_t>(c.bitDepth == 16 ? v * 257 : v); };
            switch (c.colorType) {
                case PNG_COLOR_TYPE_GRAY:
                    // Below 8 bits Grey would exceed maxValue, so small indices are used; at 2
                    // bits pixel (1, 1) has sample 3 % 4 = 3.
                    samples.push_back(c.bitDepth < 8 ? static_cast<uint16_t>((x + 2 * y) % (maxValue + 1))
                                                     : wide(Grey(x, y)));
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    samples.insert(samples.end(), {wide(Grey(x, y)), wide(alpha)});
                    break;
                case PNG_COLOR_TYPE_RGB:
                    samples.insert(samples.end(), {wide(rgb.r), wide(rgb.g), wide(rgb.b)});
                    break;
                case PNG_COLOR_TYPE_RGB_ALPHA:
                    samples.insert(samples.end(), {wide(rgb.r), wide(rgb.g), wide(rgb.b), wide(alpha)});
                    break;
                case PNG_COLOR_TYPE_PALETTE:
                    samples.push_back(static_cast<uint16_t>((x + 3 * y) % (maxValue + 1)));
                    break;
            }
        }
    if (c.colorType == PNG_COLOR_TYPE_PALETTE)
        for (int i = 0; i <= maxValue; ++i) palette.insert(palette.end(), {uint8_t(i * 9), uint8_t(200 - i), uint8_t(i * 3 + 1)});
    // The lambda captures c, maxValue and palette by value, because it is called after MakePng
    // returns and c is only a reference to the caller's case.
    expected = [c, maxValue, palette](int x, int y) -> Rgb {
        switch (c.colorType) {
            case PNG_COLOR_TYPE_GRAY:
                if (c.bitDepth < 8) {
                    // Low-depth grey is stretched to 8 bits; at 2 bits a sample of 2 gives 2 * 255
                    // / 3 = 170.
                    const int g = (x + 2 * y) % (maxValue + 1) * 255 / maxValue;
                    return {g, g, g};
                }
                // Grey at 8 or 16 bits expects the same value as grey with alpha.
                [[fallthrough]];
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                return {Grey(x, y), Grey(x, y), Grey(x, y)};
            case PNG_COLOR_TYPE_PALETTE: {
                const size_t i = static_cast<size_t>((x + 3 * y) % (maxValue + 1));
                return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
            }
            // RGB and RGBA expect the source colour unchanged.
            default:
                return Colour(x, y);
        }
    };
    return EncodePng(kWidth, kHeight, c.colorType, c.bitDepth, c.interlaced, samples, palette);
}

TEST(Decode, PngOfEveryLayoutIntoBothDepths) {
    // Every depth that PNG allows for each colour type appears, some of them interlaced.
    const PngCase cases[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false},         {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4, true},          {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, true},        {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false},           {"rgb 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false},         {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},  {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, true},    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, true},
    };
    for (const PngCase& c : cases) {
        std::function<Rgb(int, int)> expected;
        const std::vector<uint8_t> png = MakePng(c, expected);
        // PNG_COLOR_MASK_COLOR is set for the RGB, RGBA and palette types; for these the 8-bit
        // bitmap must hold the luma, and for grey sources the grey value itself.
        const bool colourSource = (c.colorType & PNG_COLOR_MASK_COLOR) != 0;
        TiBitmap24 colour;
        TiBitmap8 grey;
        // Both bitmaps decode the same bytes, and the name's extension selects the decoder;
        // kMaxPictureSide is the largest side accepted.
        colour.LoadFromBytes(png, "picture.png", kMaxPictureSide);
        grey.LoadFromBytes(png, "picture.png", kMaxPictureSide);
        ASSERT_EQ(colour.Width(), kWidth) << c.what;
        ASSERT_EQ(colour.Height(), kHeight) << c.what;
        ASSERT_EQ(grey.Width(), kWidth) << c.what;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb want = expected(x, y);
                const uint8_t* p = colour.PixelAddress(x, y);
                ASSERT_EQ(p[0], want.b) << c.what << " at " << x << "," << y;
                ASSERT_EQ(p[1], want.g) << c.what << " at " << x << "," << y;
                ASSERT_EQ(p[2], want.r) << c.what << " at " << x << "," << y;
                // GreyFromRGB is the same function the decoder is expected to use, so the match
                // must be exact.
                const int wantGrey = colourSource ? image_decode::GreyFromRGB(uint8_t(want.r), uint8_t(want.g),
                                                                              uint8_t(want.b))
                                                  : want.r;
                ASSERT_EQ(grey.GetPixel(x, y), wantGrey) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(Decode, GreyFromColourIsTheLuma) {
    EXPECT_EQ(image_decode::GreyFromRGB(255, 255, 255), 255);
    EXPECT_EQ(image_decode::GreyFromRGB(0, 0, 0), 0);
    EXPECT_EQ(image_decode::GreyFromRGB(100, 100, 100), 100);
    // The three primaries give 77 + 149 + 29 = 255, so white stays 255 and every grey maps to
    // itself.
    EXPECT_EQ(image_decode::GreyFromRGB(255, 0, 0), 77);
    EXPECT_EQ(image_decode::GreyFromRGB(0, 255, 0), 149);
    EXPECT_EQ(image_decode::GreyFromRGB(0, 0, 255), 29);
}

// A JPEG of flat areas: the top half one colour, the bottom half another.
std::vector<uint8_t> TwoBandJpeg(int components, bool progressive, Rgb top, Rgb bottom) {
    // Both sides are multiples of 8, so the change of colour at row 8 falls on an edge of the
    // 8-row blocks.
    const int w = 24, h = 16;
    std::vector<uint8_t> samples;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = y < h / 2 ? top : bottom;
            // A one-component picture takes only the r field of each band colour.
            if (components == 1)
                samples.push_back(static_cast<uint8_t>(c.r));
            else
                samples.insert(samples.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
        }
    // Quality 100 keeps the compression error within the tolerances of 2 and 3 used by the checks.
    return EncodeJpeg(w, h, components, samples, 100, progressive);
}

TEST(Decode, JpegColourAndGreyKeepOrientation) {
    const Rgb red{200, 30, 40}, blue{20, 60, 220};
    for (bool progressive : {false, true}) {
        const std::vector<uint8_t> colourJpeg = TwoBandJpeg(3, progressive, red, blue);
        TiBitmap24 colour;
        colour.LoadFromBytes(colourJpeg, "view.jpg", kMaxPictureSide);
        ASSERT_EQ(colour.Width(), 24);
        ASSERT_EQ(colour.Height(), 16);
        // Rows 0 and 3 lie in the top band and rows 12 and 15 in the bottom one, so a picture
        // flipped vertically swaps the two colours and fails.
        for (auto [y, want] : {std::pair{0, red}, std::pair{3, red}, std::pair{12, blue}, std::pair{15, blue}}) {
            const uint8_t* p = colour.PixelAddress(5, y);
            EXPECT_NEAR(p[0], want.b, 3) << y;
            EXPECT_NEAR(p[1], want.g, 3) << y;
            EXPECT_NEAR(p[2], want.r, 3) << y;
        }
        // The colour picture into 8 bits: its luma.
        TiBitmap8 luma;
        // An upper-case .JPEG name, like .jpe below, still selects the JPEG decoder.
        luma.LoadFromBytes(colourJpeg, "view.JPEG", kMaxPictureSide);
        EXPECT_NEAR(luma.GetPixel(3, 0), image_decode::GreyFromRGB(200, 30, 40), 2);
        EXPECT_NEAR(luma.GetPixel(3, 15), image_decode::GreyFromRGB(20, 60, 220), 2);

        const std::vector<uint8_t> greyJpeg = TwoBandJpeg(1, progressive, {250, 0, 0}, {10, 0, 0});
        TiBitmap8 grey;
        grey.LoadFromBytes(greyJpeg, "mask.jpg", kMaxPictureSide);
        EXPECT_NEAR(grey.GetPixel(0, 0), 250, 2);
        EXPECT_NEAR(grey.GetPixel(23, 15), 10, 2);
        TiBitmap24 widened;
        widened.LoadFromBytes(greyJpeg, "mask.jpe", kMaxPictureSide);
        const uint8_t* p = widened.PixelAddress(0, 15);
        EXPECT_NEAR(p[0], 10, 2);
        // A grey picture widened to 24 bits has equal blue, green and red.
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
}

// A small PNG whose IHDR declares another size (with a valid checksum).
std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
    // A single RGB pixel of zeros.
    std::vector<uint16_t> samples(3, 0);
    std::vector<uint8_t> png = EncodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, false, samples);
    // Signature (8), length (4), "IHDR" (4), then width and height.
    for (int k = 0; k < 4; ++k) {
        // The IHDR fields are big-endian, with the width at bytes 16 to 19 and the height at 20 to
        // 23.
        png[16 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
        png[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
    }
    // The CRC covers the chunk type and the 13 data bytes, 17 bytes from offset 12, and is stored
    // after them at 12 + 4 + 13 = 29.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    return png;
}

std::vector<uint8_t> JpegDeclaring(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg = TwoBandJpeg(3, false, {1, 2, 3}, {4, 5, 6});
    // This searches for the baseline start-of-frame marker; i + 8 < size keeps all four patched
    // bytes inside the buffer. After the marker come the length at i + 2, the precision at i + 4,
    // the height at i + 5 and the width at i + 7.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {   // start of frame: length, precision, height, width
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    return jpeg;
}

// Every failure raises TiDecodeError and leaves the bitmap as it was.
void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& name, const char* messagePart,
                   int32_t maxSide = kMaxPictureSide) {
    // Both bitmaps start at 3 x 2 with known content, so any change made before the error shows up
    // in the checks after it.
    TiBitmap24 colour;
    TiBitmap8 grey;
    colour.SetSize(3, 2);
    colour.FillRect(colour.Bounds(), RGBColor(1, 2, 3));
    grey.SetSize(3, 2);
    grey.FillValue(42);
    for (TiBitmapAbstract* b : {static_cast<TiBitmapAbstract*>(&colour), static_cast<TiBitmapAbstract*>(&grey)}) {
        try {
            b->LoadFromBytes(bytes, name, maxSide);
            // Reached only if LoadFromBytes returns; an exception other than TiDecodeError is not
            // caught here and fails the test.
            ADD_FAILURE() << name << ": no error";
        } catch (const TiDecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(messagePart), std::string::npos) << name << ": " << e.what();
        }
        EXPECT_EQ(b->Width(), 3);
        EXPECT_EQ(b->Height(), 2);
    }
    // RGBColor(1, 2, 3) has blue 3, which is stored first.
    EXPECT_EQ(colour.PixelAddress(2, 1)[0], 3);
    EXPECT_EQ(grey.GetPixel(2, 1), 42);
}

TEST(Decode, AbsurdSizesAreRefused) {
    // 16385 is one past the side of 16384 that the edge case below accepts.
    ExpectRefused(PngDeclaring(16385, 1), "big.png", "too large");
    ExpectRefused(PngDeclaring(1, 100000), "tall.png", "too large");
    ExpectRefused(JpegDeclaring(24, 20000), "tall.jpg", "too large");
    ExpectRefused(JpegDeclaring(60000, 60000), "huge.jpg", "too large");
    ExpectRefused(PngDeclaring(0x7FFFFFFF, 1), "absurd.png", "Bad PNG");   // libpng's own limit comes first
    // The limit is the caller's: a picture within the default may exceed it.
    ExpectRefused(PngDeclaring(300, 2), "wide.png", "at most 256", 256);
    // At the limit a picture is accepted (it is then simply short of data).
    ExpectRefused(PngDeclaring(16384, 1), "edge.png", "Bad PNG");
}

TEST(Decode, PicturesOver64MegapixelsAreRefused) {
    // 64 megapixels is 8192 * 8192 = 67,108,864 pixels; 8193 squared and 16384 * 4097 each exceed
    // it.
    ExpectRefused(PngDeclaring(8193, 8193), "square.png", "too large");
    ExpectRefused(PngDeclaring(16384, 4097), "wide.png", "too large");
    ExpectRefused(JpegDeclaring(4097, 16384), "tall.jpg", "too large");
    // 64 megapixels pass the size check (and then lack data).
    ExpectRefused(PngDeclaring(16384, 4096), "edge.png", "Bad PNG");
    // Files far too short for their declared size are refused before the
    // bitmap is allocated, with the decoders' usual error.
    ExpectRefused(PngDeclaring(8192, 8192), "stub.png", "Bad PNG picture: 8192 x 8192 pixels cannot be held in");
    ExpectRefused(JpegDeclaring(8192, 8192), "stub.jpg", "Bad JPEG picture: 8192 x 8192 pixels cannot be held in");
}

// A kilobyte count of /proc/self/status ("VmRSS", "VmHWM"), or -1.
int64_t StatusKilobytes(const std::string& field) {
    // Linux only; a missing file or field gives -1. std::stoll skips the leading spaces and stops
    // at the " kB" unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
    return -1;
}

// How far the process's peak resident memory rises above what it holds
// while run runs, in bytes; -1 where the kernel cannot reset the peak.
int64_t PeakGrowth(const std::function<void()>& run) {
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one; if that
    // write fails, the caller skips the test.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return -1;
    const int64_t before = StatusKilobytes("VmRSS");
    run();
    const int64_t peak = StatusKilobytes("VmHWM");
    // /proc/self/status counts in kilobytes.
    return before < 0 || peak < 0 ? -1 : (peak - before) * 1024;
}

// Decoding needs the bitmap and little more: rows are converted one at a
// time (a colour picture into a grey bitmap went through a colour copy of
// the whole picture first), and a file far too short for its declared size
// is refused before the bitmap is allocated (it used to zero-fill that copy).
TEST(Decode, PeakMemoryStaysCloseToTheBitmap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator adds memory of its own";
#endif
    const int side = 4096;
    std::vector<uint8_t> row(side * 3);
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 7 / 3);
    // All 4096 row pointers share one buffer, so writing the picture needs only one row of memory
    // and the growth measured is the decoder's.
    std::vector<png_bytep> rows(side, row.data());
    for (bool interlaced : {false, true}) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(picture_writer::WritePngRows(side, side, PNG_COLOR_TYPE_RGB, 8, interlaced, rows.data(), nullptr,
                                                 0, &png));
        TiBitmap8 grey;
        TiBitmap24 colour;
        for (TiBitmapAbstract* b : {static_cast<TiBitmapAbstract*>(&grey), static_cast<TiBitmapAbstract*>(&colour)}) {
            const int64_t growth = PeakGrowth([&] { b->LoadFromBytes(png, "big.png", kMaxPictureSide); });
            // GTEST_SKIP returns from the whole test, not only from this loop.
            if (growth < 0) GTEST_SKIP() << "the kernel cannot reset the peak resident memory";
            ASSERT_EQ(b->Width(), side);
            // The last byte of the row is the blue of the last pixel, which is the first byte of a
            // 24-bit pixel.
            EXPECT_EQ(b->PixelAddress(side - 1, side - 1)[0], b->BytesPerPixel() == 3 ? row[side * 3 - 1]
                          : image_decode::GreyFromRGB(row[side * 3 - 3], row[side * 3 - 2], row[side * 3 - 1]));
            // The growth may be at most 1.2 times the bitmap: about 9.6 MiB of slack for the 48
            // MiB colour bitmap and 3.2 MiB for the 16 MiB grey one; the product is taken in 64
            // bits.
            EXPECT_LE(growth, int64_t{b->ImageSize()} * 6 / 5)
                << b->BytesPerPixel() << " bytes a pixel, interlaced " << interlaced;
        }
    }
    const std::vector<uint8_t> stub = PngDeclaring(8192, 8192);
    const int64_t growth = PeakGrowth([&] { ExpectRefused(stub, "stub.png", "Bad PNG"); });
    // 4 << 20 is 4 MiB, far below the 64 MiB an 8-bit 8192 x 8192 bitmap would need.
    EXPECT_LE(growth, 4 << 20);
}

TEST(Decode, DamagedDataRaises) {
    std::function<Rgb(int, int)> unused;
    const std::vector<uint8_t> png = MakePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, unused);
    const std::vector<uint8_t> jpeg = TwoBandJpeg(3, false, {9, 9, 9}, {200, 200, 200});
    const std::vector<uint8_t> progressive = TwoBandJpeg(3, true, {9, 9, 9}, {200, 200, 200});
    // cut and flip take their vector by value, so each case damages a copy and png and jpeg stay
    // whole.
    auto cut = [](std::vector<uint8_t> v, size_t keep) {
        v.resize(keep);
        return v;
    };
    auto flip = [](std::vector<uint8_t> v, size_t at) {
        v[at] ^= 0x5A;
        return v;
    };
    ExpectRefused(cut(png, png.size() / 2), "cut.png", "Bad PNG");
    // Cutting at 20 bytes ends inside the IHDR chunk.
    ExpectRefused(cut(png, 20), "cut_header.png", "Bad PNG");
    ExpectRefused(flip(png, png.size() - 20), "crc.png", "Bad PNG");   // inside the image data
    // This damages byte 3, inside the signature.
    ExpectRefused(flip(png, 3), "signature.png", "Bad PNG");
    ExpectRefused(cut(jpeg, jpeg.size() / 2), "cut.jpg", "Bad JPEG");
    ExpectRefused(cut(progressive, progressive.size() - 30), "cut_progressive.jpg", "Bad JPEG");
    ExpectRefused(cut(jpeg, 2), "stub.jpg", "Bad JPEG");
    // The decoder follows the name, not the content, so a PNG named .jpg fails as a JPEG.
    ExpectRefused(png, "png_named.jpg", "Bad JPEG");
    ExpectRefused(jpeg, "jpeg_named.png", "Bad PNG");
    ExpectRefused({}, "empty.png", "Bad PNG");
    ExpectRefused({}, "empty.jpg", "Bad JPEG");
}

TEST(Decode, UnknownExtensionNamesTheFile) {
    std::function<Rgb(int, int)> unused;
    const std::vector<uint8_t> png = MakePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, unused);
    // The name appears in the message with its backslashes as given.
    ExpectRefused(png, "i\\layout\\picture.bmp", "i\\layout\\picture.bmp");
    ExpectRefused(png, "picture", "No picture decoder");
    // The extension is taken after the last backslash, so a .png directory does not make the file
    // a PNG.
    ExpectRefused(png, "dir.png\\picture", "No picture decoder");
}

TEST(Decode, SameSizeKeepsClipRectAndOtherSizeResetsIt) {
    std::function<Rgb(int, int)> unused;
    const std::vector<uint8_t> png = MakePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, unused);
    TiBitmap24 b;
    b.SetSize(kWidth, kHeight);
    // The clip rectangle is X, Y, Width, Height.
    b.SetClipRect({1, 1, 2, 2});
    b.LoadFromBytes(png, "a.png", kMaxPictureSide);
    EXPECT_EQ(b.ClipRect().Width, 2);
    // Pixel (0, 0) lies outside the clip rectangle but is still decoded, so decoding ignores the
    // clip.
    EXPECT_EQ(b.PixelAddress(0, 0)[2], Colour(0, 0).r);
    TiBitmap24 other;
    other.SetSize(2, 2);
    other.SetClipRect({1, 1, 1, 1});
    other.SetDeviceBacked(true);
    other.LoadFromBytes(png, "a.png", kMaxPictureSide);
    // A load at another size replaces the clip rectangle with the whole new picture, even with
    // SetDeviceBacked(true).
    EXPECT_EQ(other.ClipRect().Width, kWidth);
    EXPECT_EQ(other.PixelAddress(6, 4)[2], Colour(6, 4).r);
}

TEST(Decode, LoadFromFileStreamAndLoader) {
    std::function<Rgb(int, int)> unused;
    const std::vector<uint8_t> png = MakePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, unused);
    TempDir dir;
    // The upper-case .PNG name is still decoded as PNG.
    platform::WriteFileBytes(dir / "picture.PNG", png);
    // The first 40 bytes stop partway through the file, so decoding it raises.
    platform::WriteFileBytes(dir / "broken.png", std::vector<uint8_t>(png.begin(), png.begin() + 40));

    TiBitmap24 b;
    b.LoadFromFile(dir / "picture.PNG");
    ASSERT_EQ(b.Width(), kWidth);
    EXPECT_EQ(b.PixelAddress(1, 2)[1], Colour(1, 2).g);
    // A missing file leaves the picture in place.
    b.LoadFromFile(dir / "missing.png");
    EXPECT_EQ(b.Width(), kWidth);
    EXPECT_THROW(b.LoadFromFile(dir / "broken.png"), TiDecodeError);
    EXPECT_EQ(b.Width(), kWidth);

    // A stream is read from its position; an empty one changes nothing.
    platform::MemoryStream stream;
    stream.WriteBuffer("junk", 4);
    stream.WriteBuffer(png.data(), png.size());
    // The position of 4 skips the junk bytes, so decoding starts at the PNG signature.
    stream.SetPosition(4);
    TiBitmap8 grey;
    grey.LoadFromStream(stream, "x.png");
    EXPECT_EQ(grey.Width(), kWidth);
    platform::MemoryStream empty;
    grey.LoadFromStream(empty, "x.png");
    EXPECT_EQ(grey.Width(), kWidth);

    TiLoader loader;
    loader.SetBaseDir(dir.Path());
    TiBitmap24 viaLoader;
    viaLoader.LoadFromLoader(loader, "picture.png");   // the loader's names are lower case
    EXPECT_EQ(viaLoader.Width(), kWidth);
    viaLoader.LoadFromLoader(loader, "absent.png");
    EXPECT_EQ(viaLoader.Width(), kWidth);
    // The loader's stream goes back also when decoding fails (a leak
    // otherwise, which the sanitizer build reports).
    EXPECT_THROW(viaLoader.LoadFromLoader(loader, "broken.png"), TiDecodeError);
    loader.SetCache(true);   // a cached loader raises for missing files: swallowed
    viaLoader.LoadFromLoader(loader, "absent.png");
    EXPECT_EQ(viaLoader.Width(), kWidth);
}

}  // namespace
