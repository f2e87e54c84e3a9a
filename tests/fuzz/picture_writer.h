#pragma once
// Small PNG and JPEG encoders over libpng and libjpeg, for tests and fuzz
// seeds: they make pictures of every sample layout the decoders must read.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace picture_writer {

// The libpng calls, kept apart from any C++ object so that libpng's error
// jump skips nothing.
inline bool WritePngRows(int width, int height, int colorType, int bitDepth, bool interlaced, png_bytepp rows,
                         png_colorp colours, int colourCount, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colourCount > 0) png_set_PLTE(png, info, colours, colourCount);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A PNG of the given colour type and bit depth. samples holds the rows top
// first, each row width x channels samples (channels from the colour type;
// 16-bit samples as values 0..65535, sub-byte ones as 0..2^depth-1);
// palette holds (red, green, blue) triples for palette pictures.
inline std::vector<uint8_t> EncodePng(int width, int height, int colorType, int bitDepth, bool interlaced,
                                      const std::vector<uint16_t>& samples,
                                      const std::vector<uint8_t>& palette = {}) {
    const int channels = colorType == PNG_COLOR_TYPE_GRAY         ? 1
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                                  : 1;
    const size_t rowBytes = (static_cast<size_t>(width) * channels * bitDepth + 7) / 8;
    std::vector<uint8_t> packed(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = packed.data() + rowBytes * y;
        for (int k = 0; k < width * channels; ++k) {
            const uint16_t v = samples.at(static_cast<size_t>(y) * width * channels + k);
            if (bitDepth == 16) {
                row[2 * k] = static_cast<uint8_t>(v >> 8);
                row[2 * k + 1] = static_cast<uint8_t>(v);
            } else if (bitDepth == 8) {
                row[k] = static_cast<uint8_t>(v);
            } else {
                const int perByte = 8 / bitDepth;
                const int shift = 8 - bitDepth * (k % perByte + 1);
                row[k / perByte] = static_cast<uint8_t>(row[k / perByte] | (v << shift));
            }
        }
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = packed.data() + rowBytes * y;
    std::vector<png_color> colours(palette.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    std::vector<uint8_t> out;
    if (!WritePngRows(width, height, colorType, bitDepth, interlaced, rows.data(), colours.data(),
                      static_cast<int>(colours.size()), &out))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// A JPEG of one (grey) or three (colour, samples red, green, blue)
// components; samples holds the rows top first.
inline std::vector<uint8_t> EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                                       int quality = 100, bool progressive = false, bool subsampled = false,
                                       bool arithmetic = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (components == 3 && !subsampled) {
        // No chroma subsampling, so that small colour areas come back close.
        for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&cinfo);
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace picture_writer
