/*
 * Encodes Raster pictures to JPEG or PNG bytes in memory and writes them to a file chosen by
 * extension. Both encoders catch library errors with setjmp and longjmp: the error callback copies
 * the message into a struct the caller owns, then jumps back. At that point the library state is
 * destroyed, false is returned, and the public wrapper throws with the message. JPEG uses the
 * integer DCT, optimised coding and 1x1 sampling. PNG uses compression level 9, and RGB pictures
 * with at most 256 colours go through a palette built before libpng is entered.
 */
#include "tools/assetgen/image_encode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

#include "platform/exception.h"
#include "platform/files.h"

namespace assetgen {

namespace {

void Check(const Raster& picture, bool alphaAllowed) {
    const bool known = picture.channels == 1 || picture.channels == 3 || (alphaAllowed && picture.channels == 4);
    // The pixel buffer must hold exactly width × height × channels bytes.
    if (picture.width <= 0 || picture.height <= 0 || !known ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * picture.channels)
        throw platform::Exception("assetgen: a picture to encode has bad dimensions");
}

// libjpeg reports errors through a callback that must not return: jump
// back to the encoder, which then raises the error in C++.
struct JpegError {
    // Must stay the first member: libjpeg hands back this manager's address, and OnJpegError casts
    // it to JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Kept free of C++ objects with destructors: longjmp may leave it.
bool CompressJpeg(const Raster& picture, int quality, unsigned char** buffer, unsigned long* size, JpegError& error) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // setjmp returns nonzero only after OnJpegError jumps back here. Destroying the compressor
    // frees its partial state.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows *buffer itself. EncodeJpeg frees it whether or not compression
    // succeeds.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.channels;
    // Check already excluded 4 channels, so anything other than 3 here is grey.
    info.in_color_space = picture.channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = TRUE;
    // Setting every component's sampling factors to 1 turns off chroma subsampling.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The const_cast only satisfies libjpeg's non-const row type; the rows are only read.
        JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

struct PngOutput {
    std::vector<uint8_t>* bytes;
    std::jmp_buf jump;
    // Messages longer than this buffer are cut short by snprintf.
    char message[200];
};

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    // Each chunk libpng produces is appended to the caller's vector.
    output->bytes->insert(output->bytes->end(), data, data + length);
}

void OnPngFlush(png_structp) {}

void OnPngError(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->message, sizeof output->message, "%s", message);
    std::longjmp(output->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

int ColorType(int channels) {
    if (channels == 4) return PNG_COLOR_TYPE_RGB_ALPHA;
    return channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
}

// Packs red highest, so sorting the keys orders colours by red, then green, then blue.
uint32_t PackedRgb(const uint8_t* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; }

// The colours of an RGB picture, in increasing order, when it has no more
// than a palette holds; else none.
std::vector<uint32_t> PaletteOf(const Raster& picture) {
    if (picture.channels != 3) return {};
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < picture.pixels.size(); i += 3) {
        const uint32_t c = PackedRgb(&picture.pixels[i]);
        // Skips a pixel only when it repeats the colour just pushed; other duplicates are removed
        // by the sort and unique passes.
        if (!colours.empty() && colours.back() == c) continue;  // runs are common
        colours.push_back(c);
        // Past 4096 entries the list is sorted and deduplicated. More than 256 distinct colours at
        // that point rules out a palette early.
        if (colours.size() > 4096) {  // keeps the vector short while counting
            std::sort(colours.begin(), colours.end());
            colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
            if (colours.size() > 256) return {};
        }
    }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() > 256) return {};
    return colours;
}

// A colour picture of at most 256 colours is written with a palette: the
// same pixels in a third of the bytes to inflate, so the program decodes it
// in about half the time. Made before libpng is called, whose errors jump
// past destructors.
struct PalettePicture {
    std::vector<png_color> entries;  // none: the picture is written as it is
    std::vector<png_byte> indices;   // a byte a pixel, rows top first
};

PalettePicture ToPalette(const Raster& picture) {
    PalettePicture out;
    const std::vector<uint32_t> colours = PaletteOf(picture);
    if (colours.empty()) return out;
    for (const uint32_t c : colours)
        out.entries.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    out.indices.reserve(picture.pixels.size() / 3);
    for (size_t i = 0; i < picture.pixels.size(); i += 3) {
        const uint32_t c = PackedRgb(&picture.pixels[i]);
        // The binary search finds the colour's position in the sorted list. Every pixel colour is
        // present, and there are at most 256, so the index fits in a byte.
        out.indices.push_back(static_cast<png_byte>(std::lower_bound(colours.begin(), colours.end(), c) - colours.begin()));
    }
    return out;
}

bool CompressPng(const Raster& picture, const PalettePicture& palette, PngOutput& output) {
    const bool indexed = !palette.entries.empty();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A later longjmp from OnPngError lands here too. Info is passed to the destroy call only if
    // it was created.
    if (!info || setjmp(output.jump)) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &output, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : ColorType(picture.channels), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    if (indexed) png_set_PLTE(png, info, palette.entries.data(), static_cast<int>(palette.entries.size()));
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, indexed ? &palette.indices[static_cast<size_t>(y) * picture.width] : picture.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Raster& picture, int quality) {
    Check(picture, false);
    if (quality < 1 || quality > 100) throw platform::Exception("assetgen: JPEG quality must be 1..100");
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Zero-initialised, so message is a valid string even if nothing writes to it.
    JpegError error{};
    const bool done = CompressJpeg(picture, quality, &buffer, &size, error);
    std::vector<uint8_t> bytes;
    // Bytes are copied out before the libjpeg buffer is freed.
    if (done) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!done) throw platform::Exception(std::string("assetgen: JPEG encoding failed: ") + error.message);
    return bytes;
}

std::vector<uint8_t> EncodePng(const Raster& picture) {
    Check(picture, true);
    std::vector<uint8_t> bytes;
    PngOutput output{};
    output.bytes = &bytes;
    // The palette is built here, outside CompressPng, so its vectors are not inside the region
    // that longjmp may skip.
    if (!CompressPng(picture, ToPalette(picture), output))
        throw platform::Exception(std::string("assetgen: PNG encoding failed: ") + output.message);
    return bytes;
}

void WritePicture(const std::string& path, const Raster& picture, int jpegQuality) {
    std::vector<uint8_t> bytes;
    // Extensions are matched case-sensitively. Any other name throws before a file is written.
    if (EndsWith(path, ".png"))
        bytes = EncodePng(picture);
    else if (EndsWith(path, ".jpg"))
        bytes = EncodeJpeg(picture, jpegQuality);
    else
        throw platform::Exception("assetgen: no encoder for '" + path + "'");
    platform::WriteFileBytes(path, bytes);
}

}  // namespace assetgen
