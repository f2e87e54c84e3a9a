// PNG decoding through libpng. libpng reports errors by longjmp; every call
// into it happens inside the small C-style functions below, which hold no
// object with a destructor, so the jump never skips C++ clean-up.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pixel/bitmap.h"
#include "pixel/image_decode.h"

namespace {

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t position;
    char message[256];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings concern ancillary data (bad colour profiles, text chunks) that
// the picture does not need.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromSource(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

struct PngHeader {
    png_uint_32 width;
    png_uint_32 height;
    int colorType;
    bool colour;      // the picture has colour (RGB or palette) rather than grey
    size_t rowBytes;  // after the transformations
};

// Reads the header and asks for 8-bit samples: one channel for grey, three
// in the order blue, green, red for colour (grey is widened to three when
// asked for). Alpha and transparency are dropped; 16-bit samples are scaled
// with rounding.
bool ReadPngHeader(png_structp png, png_infop info, bool wantColour, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int bitDepth = 0, interlace = 0;
    png_get_IHDR(png, info, &header->width, &header->height, &bitDepth, &header->colorType, &interlace, nullptr,
                 nullptr);
    header->colour = (header->colorType & PNG_COLOR_MASK_COLOR) != 0;
    if (bitDepth == 16) png_set_scale_16(png);
    if (header->colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!header->colour && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (header->colorType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    if (wantColour && !header->colour) png_set_gray_to_rgb(png);
    if (wantColour) png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadPngImage(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

class PngReadStruct {
public:
    explicit PngReadStruct(PngSource& source) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) throw std::bad_alloc();
        png_set_read_fn(png_, &source, ReadFromSource);
    }
    ~PngReadStruct() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

[[noreturn]] void Fail(const PngSource& source) {
    throw TiDecodeError(std::string("Bad PNG picture: ") + source.message);
}

}  // namespace

void DecodePng(std::span<const uint8_t> bytes, TiBitmapAbstract& target, int32_t maxSide) {
    PngSource source{bytes.data(), bytes.size(), 0, {}};
    PngReadStruct reader(source);
    const bool wantColour = target.BytesPerPixel() == 3;
    PngHeader header{};
    if (!ReadPngHeader(reader.png(), reader.info(), wantColour, &header)) Fail(source);
    image_decode::CheckDeclaredSize("PNG", header.width, header.height, maxSide);

    const auto width = static_cast<int32_t>(header.width);
    const auto height = static_cast<int32_t>(header.height);
    // A colour picture wanted as grey is decoded into a colour buffer first;
    // everything else lands in the bitmap's rows directly, the image's top
    // row in the bitmap's last memory row.
    const bool toGrey = !wantColour && header.colour;
    // The transformations above must have brought every row to this size;
    // the rows are written through that promise.
    if (header.rowBytes != static_cast<size_t>(width) * (wantColour || toGrey ? 3 : 1))
        throw TiDecodeError("Bad PNG picture: unsupported sample layout");
    target.SetSize(width, height);
    std::vector<uint8_t> colourBuffer;
    if (toGrey) colourBuffer.resize(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = toGrey ? colourBuffer.data() + static_cast<size_t>(y) * width * 3
                                              : target.Row(height - 1 - y);
    if (!ReadPngImage(reader.png(), reader.info(), rows.data())) Fail(source);

    if (toGrey) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* rgb = rows[static_cast<size_t>(y)];
            uint8_t* grey = target.Row(height - 1 - y);
            for (int32_t x = 0; x < width; ++x, rgb += 3) grey[x] = image_decode::GreyFromRGB(rgb[0], rgb[1], rgb[2]);
        }
    }
}
