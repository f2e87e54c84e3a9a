// libpng reports errors by longjmp; every call into it happens inside the
// small C-style functions below, which hold no object with a destructor, so
// the jump never skips C++ clean-up.
#include "pixel/png_encode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include "pixel/bitmap.h"

namespace {

// State shared with the libpng callbacks through both the error pointer and the io pointer:
// WriteToTarget appends to the output vector, and OnPngError leaves a message that EncodePng puts
// in its exception.
struct PngTarget {
    std::vector<uint8_t>* bytes;
    char message[256];
};

// Copies the error text, cut to 255 bytes by snprintf, then jumps back to the setjmp in WritePng,
// which returns false; this function never returns normally.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
    std::snprintf(target->message, sizeof target->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are dropped and encoding goes on.
void OnPngWarning(png_structp, png_const_charp) {}

// No exception may pass through libpng: a failed allocation becomes its error.
void WriteToTarget(png_structp png, png_bytep data, size_t count) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        target->bytes->insert(target->bytes->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // png_error is raised only after the catch block has ended, so the jump never leaves a handler
    // with a live exception object.
    if (!stored) png_error(png, "out of memory");
}

void FlushTarget(png_structp) {}

// The header, the texts and every row, top row first (the bitmap's last
// memory row); samples go out in the order red, green, blue.
bool WritePng(png_structp png, png_infop info, const TiBitmap24& bitmap, png_textp texts, int textCount) {
    // setjmp returns non-zero when OnPngError jumps back, which covers every libpng call below it;
    // this function holds no object with a destructor for the jump to skip.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (textCount > 0) png_set_text(png, info, texts, textCount);
    png_write_info(png, info);
    // The bitmap stores each pixel as blue, green, red; this makes libpng swap them so the file
    // gets red first.
    png_set_bgr(png);
    // Memory row Height - 1 - y is picture row y; with height 4, y = 0 writes memory row 3.
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        png_write_row(png, const_cast<png_bytep>(bitmap.Row(bitmap.Height() - 1 - y)));
    png_write_end(png, info);
    return true;
}

class PngWriteStruct {
public:
    // Either both structs exist or the constructor throws; since a destructor does not run after a
    // throwing constructor, whatever was created is freed here first.
    explicit PngWriteStruct(PngTarget& target) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnPngError, OnPngWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
            throw std::bad_alloc();
        }
        // Output goes to WriteToTarget, with the same PngTarget that already serves as the error
        // pointer.
        png_set_write_fn(png_, &target, WriteToTarget, FlushTarget);
    }
    // Frees both structs after a successful write and after a failed WritePng alike.
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// PNG keyword rules: 1 to 79 bytes, no leading or trailing space, and only bytes 32 to 126 or 161
// to 255; "Title" passes, while " Title" and a keyword holding byte 160 fail.
bool ValidKeyword(const std::string& keyword) {
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ') return false;
    for (unsigned char c : keyword)
        if (c < 32 || (c > 126 && c < 161)) return false;
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TiBitmap24& bitmap, const std::vector<TiPngText>& texts) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) throw TiEncodeError("An empty picture has no PNG form");
    std::vector<png_text> chunks;
    // Each chunk points into the strings of texts, which stay alive until EncodePng returns.
    for (const auto& [keyword, text] : texts) {
        if (!ValidKeyword(keyword)) throw TiEncodeError("Not a PNG text keyword: '" + keyword + "'");
        png_text chunk{};
        chunk.compression = PNG_TEXT_COMPRESSION_NONE;
        chunk.key = const_cast<png_charp>(keyword.c_str());
        chunk.text = const_cast<png_charp>(text.c_str());
        chunk.text_length = text.size();
        chunks.push_back(chunk);
    }
    std::vector<uint8_t> bytes;
    // target and bytes are declared before writer, so they outlive the libpng structs that point
    // to them.
    PngTarget target{&bytes, {}};
    PngWriteStruct writer(target);
    if (!WritePng(writer.png(), writer.info(), bitmap, chunks.data(), static_cast<int>(chunks.size())))
        throw TiEncodeError(std::string("Cannot encode the PNG picture: ") + target.message);
    return bytes;
}
