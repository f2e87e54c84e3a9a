// Writes small valid PNG and JPEG pictures of every sample layout the
// decoders read, as starting points for the png_fuzz and jpeg_fuzz targets.
//   seed_pictures PNG_DIR JPEG_DIR
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/seed_file.h"
#include "fuzz/picture_writer.h"

namespace {

// Builds a repeating pattern of values, and the modulo keeps each one within 0..maxValue so it
// fits the bit depth. For 1-bit grey, x=1 at y=0 gives 37 % 2 = 1.
std::vector<uint16_t> Samples(int width, int height, int channels, int maxValue) {
    std::vector<uint16_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                samples.push_back(static_cast<uint16_t>((x * 37 + y * 91 + c * 53) % (maxValue + 1)));
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly two directories are needed; otherwise the usage is printed and the exit status is 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_pictures PNG_DIR JPEG_DIR\n");
        return 2;
    }
    const std::string pngDir = argv[1], jpegDir = argv[2];
    // The odd width makes sub-byte rows end in a partial byte: 9 pixels at 1 bit pack into (9+7)/8
    // = 2 bytes.
    const int w = 9, h = 7;
    struct PngSeed {
        const char* name;
        int colorType, bitDepth, channels;
        bool interlaced;
    } pngs[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, 1, false},          {"grey8", PNG_COLOR_TYPE_GRAY, 8, 1, false},
        {"grey16_interlaced", PNG_COLOR_TYPE_GRAY, 16, 1, true}, {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, 3, false},            {"rgb16", PNG_COLOR_TYPE_RGB, 16, 3, false},
        {"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, true},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, 1, false},    {"palette8_interlaced", PNG_COLOR_TYPE_PALETTE, 8, 1, true},
    };
    std::vector<uint8_t> palette;
    // 256 palette entries of three bytes each, red then green then blue.
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    for (const PngSeed& s : pngs) {
        const bool indexed = s.colorType == PNG_COLOR_TYPE_PALETTE;
        // The largest sample value: 1 for 1 bit, 15 for 4 bits, 65535 for 16 bits.
        const int maxValue = (1 << s.bitDepth) - 1;
        // Palette pictures get maxValue+1 entries (16 for palette4, 256 for palette8), so every
        // index has a colour. Other types get none, so EncodePng writes no palette.
        std::vector<uint8_t> entries(palette.begin(), palette.begin() + 3 * (indexed ? maxValue + 1 : 0));
        WriteSeedFile(pngDir + "/" + s.name + ".png",
              picture_writer::EncodePng(w, h, s.colorType, s.bitDepth, s.interlaced,
                                        Samples(w, h, s.channels, maxValue), entries));
    }

    struct JpegSeed {
        const char* name;
        int components;
        bool progressive, subsampled, arithmetic;
    } jpegs[] = {
        {"grey", 1, false, false, false},          {"grey_progressive", 1, true, false, false},
        {"colour444", 3, false, false, false},     {"colour420", 3, false, true, false},
        {"colour_progressive", 3, true, true, false}, {"colour_arithmetic", 3, false, true, true},
    };
    for (const JpegSeed& s : jpegs) {
        // JPEG seeds are 17 x 11 at quality 75; samples are at most 255, so narrowing them to
        // bytes loses nothing.
        const std::vector<uint16_t> wide = Samples(17, 11, s.components, 255);
        const std::vector<uint8_t> samples(wide.begin(), wide.end());
        WriteSeedFile(jpegDir + "/" + s.name + ".jpg",
              picture_writer::EncodeJpeg(17, 11, s.components, samples, 75, s.progressive, s.subsampled, s.arithmetic));
    }
    return 0;
}
