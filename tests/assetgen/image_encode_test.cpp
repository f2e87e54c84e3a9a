// The asset generator's JPEG and PNG writers, read back through libjpeg and libpng.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "tests/support/temp_dir.h"
#include "platform/files.h"
#include "tools/assetgen/image_encode.h"

namespace {

using assetgen::Raster;

struct Decoded {
    Raster picture;
    int hSampling[3] = {};
    int vSampling[3] = {};
};

// The cast in OnJpegFailure works because manager is the first member, so libjpeg's err pointer is
// also the address of the whole struct.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Jumping back replaces libjpeg's default error exit, so a bad stream gives a false result instead
// of ending the test process.
void OnJpegFailure(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1); }

bool DecodeJpeg(const std::vector<uint8_t>& bytes, Decoded& out) {
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnJpegFailure;
    // setjmp returns nonzero only when OnJpegFailure jumps back; the decompressor is then
    // destroyed and decoding reports failure.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Records the sampling factors of up to three components; a grey picture has one, and the
    // other entries stay 0.
    for (int c = 0; c < info.num_components && c < 3; ++c) {
        out.hSampling[c] = info.comp_info[c].h_samp_factor;
        out.vSampling[c] = info.comp_info[c].v_samp_factor;
    }
    jpeg_start_decompress(&info);
    // Output width, height and component count are known only after jpeg_start_decompress.
    out.picture = Raster(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                         info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.picture.Row(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Raster DecodePng(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Alpha in the file is dropped: the picture is read as RGB if it has colour, or as grey
    // otherwise.
    const int channels = (image.format & PNG_FORMAT_FLAG_COLOR) ? 3 : 1;
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    Raster out(static_cast<int>(image.width), static_cast<int>(image.height), channels);
    // A failed read gives an empty raster, which then fails the size comparisons.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return {};
    return out;
}

// A mask-like grey picture: shapes at 255 on 0 with soft edges, and an
// anti-aliased diagonal; plus a colour picture with fine colour detail.
Raster MaskPattern() {
    Raster r(96, 70, 1);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            int v = (x >= 10 && x < 40 && y >= 8 && y < 50) ? 255 : 0;
            // The column just right of the block is half covered, at 128.
            if (x == 40 && y >= 8 && y < 50) v = 128;
            const int d = 2 * x - y - 90;
            // The diagonal band fills pixels where 2x - y - 90 falls in [0, 30), but only on
            // background; its edge line d == 0 is at 64, for example at x = 45, y = 0.
            if (v == 0 && d >= 0 && d < 30) v = d == 0 ? 64 : 255;
            r.Row(y)[x] = static_cast<uint8_t>(v);
        }
    return r;
}

Raster ColourPattern() {
    Raster r(50, 31, 3);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            uint8_t* p = r.Row(y) + 3 * x;
            // The gradients stay inside a byte: x*5 reaches 245, y*8 reaches 240, and 250 -
            // 3*(x+y) is at least 13.
            p[0] = static_cast<uint8_t>(x * 5);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = static_cast<uint8_t>(250 - 3 * (x + y));
        }
    return r;
}

int MaxDifference(const Raster& a, const Raster& b) {
    int worst = 0;
    // Both rasters are assumed to have the same size.
    for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

// A colour picture of n different colours (n <= 512) in a repeating
// sequence, no two neighbours alike: columns as wide as n, so that a long
// picture of few colours holds many thousand pixels without runs.
Raster Colours(int n, int width = 0, int height = 3) {
    // With no width given, the picture is n columns wide.
    Raster r(width > 0 ? width : n, height, 3);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Neighbours in a row differ by one step of the cycle, so they differ whenever n > 1;
            // the index is split into a low byte and a high byte, so 300 becomes 44 and 1.
            const int c = (x + y) % n;
            uint8_t* p = r.Row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(c);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = 77;
        }
    return r;
}

// Grey stays grey; a colour picture of up to 256 colours is written with a
// palette (PNG colour type 3), a richer one as RGB (type 2): every one
// decodes to its own pixels.
TEST(ImageEncode, PngRoundTripsExactly) {
    struct Case {
        Raster picture;
        int colour_type;
    };
    // 256 colours still fit a palette and 257 do not; one colour, few colours over a large area,
    // and wide pictures test the palette choice beyond the smallest cases.
    for (const Case& c : {Case{MaskPattern(), 0}, Case{ColourPattern(), 2}, Case{Colours(256), 3}, Case{Colours(257), 2},
                          Case{Colours(1), 3}, Case{Colours(2, 100, 50), 3}, Case{Colours(256, 300, 20), 3},
                          Case{Colours(300, 400, 20), 2}}) {
        const Raster& original = c.picture;
        SCOPED_TRACE(std::to_string(original.width) + "x" + std::to_string(original.height));
        const std::vector<uint8_t> bytes = assetgen::EncodePng(original);
        // Byte 25 is the IHDR colour type: 8 signature bytes, 8 bytes of chunk length and type, 8
        // of width and height, then 1 of bit depth.
        ASSERT_GT(bytes.size(), 25u);
        EXPECT_EQ(bytes[25], c.colour_type);  // in the header chunk
        const Raster back = DecodePng(bytes);
        EXPECT_EQ(back.width, original.width);
        EXPECT_EQ(back.height, original.height);
        EXPECT_EQ(back.channels, original.channels);
        EXPECT_EQ(back.pixels, original.pixels);
    }
}

TEST(ImageEncode, GreyMaskAtQuality100DecodesWithinASmallTolerance) {
    const Raster mask = MaskPattern();
    Decoded back;
    ASSERT_TRUE(DecodeJpeg(assetgen::EncodeJpeg(mask, 100), back));
    ASSERT_EQ(back.picture.channels, 1);
    ASSERT_EQ(back.picture.width, mask.width);
    ASSERT_EQ(back.picture.height, mask.height);
    // Quality 100 still changes some pixel values, but by at most 2.
    EXPECT_LE(MaxDifference(back.picture, mask), 2);
    // Nothing that was background comes close to the channel picker's threshold.
    for (size_t i = 0; i < mask.pixels.size(); ++i) {
        if (mask.pixels[i] == 0) {
            // Every background pixel must decode below 8.
            ASSERT_LT(back.picture.pixels[i], 8) << i;
        }
    }
}

TEST(ImageEncode, ColourJpegKeepsFullChromaAndFollowsQuality) {
    const Raster colour = ColourPattern();
    const auto high = assetgen::EncodeJpeg(colour, 95);
    const auto low = assetgen::EncodeJpeg(colour, 30);
    Decoded back;
    ASSERT_TRUE(DecodeJpeg(high, back));
    ASSERT_EQ(back.picture.channels, 3);
    for (int c = 0; c < 3; ++c) {
        // A sampling factor of 1 by 1 on every component means no chroma subsampling.
        EXPECT_EQ(back.hSampling[c], 1);
        EXPECT_EQ(back.vSampling[c], 1);
    }
    EXPECT_LE(MaxDifference(back.picture, colour), 8);
    // Lower quality must give fewer bytes.
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(assetgen::EncodeJpeg(colour, 95), high) << "encoding must repeat byte for byte";
}

TEST(ImageEncode, RefusesBadInput) {
    // Quality 0 and quality 101 are both refused.
    EXPECT_THROW(assetgen::EncodeJpeg(MaskPattern(), 0), std::exception);
    EXPECT_THROW(assetgen::EncodeJpeg(MaskPattern(), 101), std::exception);
    Raster broken = MaskPattern();
    // The pixel buffer ends one byte short of width times height times channels.
    broken.pixels.pop_back();
    EXPECT_THROW(assetgen::EncodePng(broken), std::exception);
    EXPECT_THROW(assetgen::EncodeJpeg(Raster(), 90), std::exception);
    TempDir dir;
    // An extension other than .png or .jpg makes WritePicture throw.
    EXPECT_THROW(assetgen::WritePicture(dir / "mask.bmp", MaskPattern()), std::exception);
}

TEST(ImageEncode, WritePictureChoosesTheEncoderByExtension) {
    TempDir dir;
    assetgen::WritePicture(dir / "m.png", MaskPattern());
    // PNG is written without a quality argument; JPEG takes quality 100, which is matched by the
    // encoder call below.
    assetgen::WritePicture(dir / "m.jpg", MaskPattern(), 100);
    EXPECT_EQ(platform::ReadFileBytes(dir / "m.png"), assetgen::EncodePng(MaskPattern()));
    EXPECT_EQ(platform::ReadFileBytes(dir / "m.jpg"), assetgen::EncodeJpeg(MaskPattern(), 100));
}

}  // namespace
