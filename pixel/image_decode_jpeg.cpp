// JPEG decoding through libjpeg. libjpeg's default error handler ends the
// process; ours longjmps back into the small C-style functions below that
// make every libjpeg call and hold no object with a destructor.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "pixel/bitmap.h"
#include "pixel/image_decode.h"

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer is ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg reports damaged and truncated data as warnings and fills in what
// is missing; a damaged picture is an error here. Trace messages (level
// above 0) are ignored.
void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) OnJpegError(cinfo);
}

struct JpegHeader {
    JDIMENSION width;
    JDIMENSION height;
    uint64_t leastBits;  // the fewest bits that can hold so many pixels
};

bool ReadJpegHeader(jpeg_decompress_struct* cinfo, const uint8_t* data, size_t size, J_COLOR_SPACE outSpace,
                    JpegHeader* header) {
    if (setjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump)) return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    cinfo->out_color_space = outSpace;
    header->width = cinfo->image_width;
    header->height = cinfo->image_height;
    // Huffman coding spends at least one bit on every block's first
    // coefficient, and the first scan has at least one block per MCU.
    // Arithmetic coding can spend less, so it gives no bound.
    const uint64_t mcuWidth = 8 * static_cast<uint64_t>(cinfo->max_h_samp_factor);
    const uint64_t mcuHeight = 8 * static_cast<uint64_t>(cinfo->max_v_samp_factor);
    header->leastBits = cinfo->arith_code ? 0
                                          : (header->width + mcuWidth - 1) / mcuWidth *
                                                ((header->height + mcuHeight - 1) / mcuHeight);
    return true;
}

// Writes the scanlines top row first: the first goes to memoryTop, each next
// one rowStep bytes further (negative for bottom-up bitmaps).
bool ReadJpegImage(jpeg_decompress_struct* cinfo, uint8_t* memoryTop, ptrdiff_t rowStep, size_t rowBytes) {
    if (setjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump)) return false;
    jpeg_start_decompress(cinfo);
    // The output must be exactly what the bitmap's rows hold.
    if (static_cast<size_t>(cinfo->output_width) * static_cast<size_t>(cinfo->output_components) != rowBytes) {
        std::snprintf(reinterpret_cast<JpegErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                      "unexpected output layout");
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = memoryTop + rowStep * static_cast<ptrdiff_t>(cinfo->output_scanline);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

class JpegDecompressStruct {
public:
    JpegDecompressStruct() {
        cinfo_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = OnJpegError;
        errors_.base.emit_message = OnJpegMessage;
        errors_.message[0] = '\0';
        // jpeg_create_decompress reports only out-of-memory and version
        // mismatches, through the handler above.
        if (setjmp(errors_.jump)) throw std::bad_alloc();
        jpeg_create_decompress(&cinfo_);
    }
    ~JpegDecompressStruct() { jpeg_destroy_decompress(&cinfo_); }
    JpegDecompressStruct(const JpegDecompressStruct&) = delete;
    JpegDecompressStruct& operator=(const JpegDecompressStruct&) = delete;
    jpeg_decompress_struct* get() { return &cinfo_; }
    [[noreturn]] void Fail() const { throw TiDecodeError(std::string("Bad JPEG picture: ") + errors_.message); }

private:
    jpeg_decompress_struct cinfo_{};
    JpegErrorManager errors_{};
};

}  // namespace

void DecodeJpeg(std::span<const uint8_t> bytes, TiBitmapAbstract& target, int32_t maxSide) {
    JpegDecompressStruct decoder;
    jpeg_decompress_struct* cinfo = decoder.get();
    // Colour bitmaps take the pixels blue, green, red; grey bitmaps the luma
    // channel (a grey picture's only one).
    const bool wantColour = target.BytesPerPixel() == 3;
    JpegHeader header{};
    if (!ReadJpegHeader(cinfo, bytes.data(), bytes.size(), wantColour ? JCS_EXT_BGR : JCS_GRAYSCALE, &header))
        decoder.Fail();
    image_decode::CheckDeclaredSize("JPEG", header.width, header.height, maxSide);
    // A file far too short for the declared picture is refused before the
    // bitmap is allocated.
    if (header.leastBits > 8 * static_cast<uint64_t>(bytes.size()))
        throw TiDecodeError("Bad JPEG picture: " + std::to_string(header.width) + " x " +
                            std::to_string(header.height) + " pixels cannot be held in " +
                            std::to_string(bytes.size()) + " bytes");

    const auto width = static_cast<int32_t>(header.width);
    const auto height = static_cast<int32_t>(header.height);
    target.SetSize(width, height);
    if (!ReadJpegImage(cinfo, target.Row(height - 1), -static_cast<ptrdiff_t>(target.RowSize()),
                       static_cast<size_t>(width) * static_cast<size_t>(target.BytesPerPixel())))
        decoder.Fail();
}
