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
    bool colour;      // the picture has colour (RGB or palette) rather than grey
    int passes;       // 7 for an interlaced picture, else 1
    int storedBits;   // bits of one pixel as the file stores it
    size_t rowBytes;  // of a full row after the transformations
};

// Reads the header and asks for 8-bit samples: one channel for grey, three
// in the order blue, green, red for colour (grey is widened to three when
// asked for). Alpha and transparency are dropped; 16-bit samples are scaled
// with rounding. Interlaced pictures come pass by pass, as the file holds
// them, and are put together by the caller.
bool ReadPngHeader(png_structp png, png_infop info, bool wantColour, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &header->width, &header->height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    header->colour = (colorType & PNG_COLOR_MASK_COLOR) != 0;
    header->passes = interlace == PNG_INTERLACE_ADAM7 ? PNG_INTERLACE_ADAM7_PASSES : 1;
    header->storedBits = png_get_channels(png, info) * bitDepth;
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!header->colour && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    if (wantColour && !header->colour) png_set_gray_to_rgb(png);
    if (wantColour) png_set_bgr(png);
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadPngRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool ReadPngEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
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

// Puts count decoded pixels of inBytes each into every step-th pixel of
// outBytes each from out; colour becomes grey through the luma.
void StorePixels(const uint8_t* in, int inBytes, uint8_t* out, int outBytes, int32_t step, int32_t count) {
    for (int32_t i = 0; i < count; ++i, in += inBytes, out += step * outBytes) {
        if (inBytes == outBytes)
            std::memcpy(out, in, static_cast<size_t>(outBytes));
        else
            out[0] = image_decode::GreyFromRGB(in[0], in[1], in[2]);
    }
}

[[noreturn]] void Fail(const PngSource& source) {
    throw TiDecodeError(std::string("Bad PNG picture: ") + source.message);
}

}  // namespace

// Deflate shrinks data at most 1032 times (a 258-byte match in two bits), so
// a file cannot hold more pixel bytes than this many times its own size; a
// header that claims more belongs to a truncated or forged file, refused
// before the bitmap is allocated.
constexpr uint64_t kMaxDeflateRatio = 1032;

void DecodePng(std::span<const uint8_t> bytes, TiBitmapAbstract& target, int32_t maxSide) {
    PngSource source{bytes.data(), bytes.size(), 0, {}};
    PngReadStruct reader(source);
    const bool wantColour = target.BytesPerPixel() == 3;
    PngHeader header{};
    if (!ReadPngHeader(reader.png(), reader.info(), wantColour, &header)) Fail(source);
    image_decode::CheckDeclaredSize("PNG", header.width, header.height, maxSide);
    const uint64_t pixelBytes = uint64_t{header.width} * header.height * static_cast<uint64_t>(header.storedBits) / 8;
    if (pixelBytes > kMaxDeflateRatio * bytes.size())
        throw TiDecodeError("Bad PNG picture: " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                            " pixels cannot be held in " + std::to_string(bytes.size()) + " bytes");

    const auto width = static_cast<int32_t>(header.width);
    const auto height = static_cast<int32_t>(header.height);
    // A colour picture wanted as grey is converted row by row.
    const bool toGrey = !wantColour && header.colour;
    const int rowPixelBytes = wantColour || toGrey ? 3 : 1;
    // The transformations above must have brought every row to this size;
    // the rows are written through that promise.
    if (header.rowBytes != static_cast<size_t>(width) * static_cast<size_t>(rowPixelBytes))
        throw TiDecodeError("Bad PNG picture: unsupported sample layout");
    target.SetSize(width, height);
    const int targetPixelBytes = target.BytesPerPixel();

    // Each row (of a pass, for interlaced pictures: every pass holds every
    // so many pixels of every so many rows) goes through one row buffer into
    // its pixels of the bitmap, the image's top row in the bitmap's last
    // memory row. Peak memory is the bitmap and a row.
    std::vector<uint8_t> row(header.rowBytes);
    for (int pass = 0; pass < header.passes; ++pass) {
        const bool whole = header.passes == 1;
        const int32_t passWidth = whole ? width : static_cast<int32_t>(PNG_PASS_COLS(header.width, pass));
        const int32_t passHeight = whole ? height : static_cast<int32_t>(PNG_PASS_ROWS(header.height, pass));
        if (passWidth == 0 || passHeight == 0) continue;  // the file holds no such pass
        const int32_t firstX = whole ? 0 : static_cast<int32_t>(PNG_PASS_START_COL(pass));
        const int32_t firstY = whole ? 0 : static_cast<int32_t>(PNG_PASS_START_ROW(pass));
        const int32_t stepX = whole ? 1 : 1 << PNG_PASS_COL_SHIFT(pass);
        const int32_t stepY = whole ? 1 : 1 << PNG_PASS_ROW_SHIFT(pass);
        // Whole rows of the bitmap's own layout are read into place.
        const bool inPlace = stepX == 1 && !toGrey;
        for (int32_t j = 0; j < passHeight; ++j) {
            uint8_t* out = target.Row(height - 1 - (firstY + j * stepY)) + firstX * targetPixelBytes;
            if (!ReadPngRow(reader.png(), inPlace ? out : row.data())) Fail(source);
            if (!inPlace) StorePixels(row.data(), rowPixelBytes, out, targetPixelBytes, stepX, passWidth);
        }
    }
    if (!ReadPngEnd(reader.png(), reader.info())) Fail(source);
}
