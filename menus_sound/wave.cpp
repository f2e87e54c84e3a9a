/*
 * Parses a RIFF WAVE file held in memory into its format and sample bytes. ParseWave walks the
 * chunks after the 12-byte header and hands each "fmt " body to ReadFormat, which maps tag and bit
 * depth to an encoding and checks channels, rate and frame size. It returns at the first "data"
 * chunk, cut to whole frames, and a later "fmt " chunk replaces an earlier one. Every rejection
 * goes through Refuse, which throws TiWaveError.
 */
#include "menus_sound/wave.h"

#include <cstring>
#include <optional>

namespace {

// The top byte is widened to uint32_t before the 24-bit shift, so a byte of 0x80 or more never
// lands in the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void Refuse(const char* why) { throw TiWaveError(std::string("Bad WAVE data: ") + why); }

// p must hold size bytes. Only the first 16 bytes are read, or 40 for the extensible form.
TiWaveFormat ReadFormat(const uint8_t* p, uint32_t size) {
    if (size < 16) Refuse("format chunk too short");
    uint16_t tag = Le16(p);
    const int channels = Le16(p + 2);
    const uint32_t rate = Le32(p + 4);
    const int block_align = Le16(p + 12);
    const int bits = Le16(p + 14);
    if (tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (size < 40) Refuse("extensible format chunk too short");
        tag = Le16(p + 24);
    }
    TiWaveFormat format;
    if (tag == kFormatPcm && bits == 8) {
        format.encoding = TiWaveEncoding::UnsignedInt8;
    } else if (tag == kFormatPcm && bits == 16) {
        format.encoding = TiWaveEncoding::SignedInt16;
    } else if (tag == kFormatPcm && bits == 32) {
        format.encoding = TiWaveEncoding::SignedInt32;
    } else if (tag == kFormatFloat && bits == 32) {
        format.encoding = TiWaveEncoding::Float32;
    } else {
        Refuse("unsupported sample format");
    }
    if (channels < 1 || channels > 8) Refuse("unsupported channel count");
    if (rate < 1000 || rate > 192000) Refuse("unsupported sample rate");
    // Stereo 16-bit gives 2 * 16 / 8 = 4. Because channels is at least 1 and bits is 8, 16 or 32,
    // an accepted block_align is never 0, which the modulo in ParseWave relies on.
    if (block_align != channels * bits / 8) Refuse("block size does not match the format");
    format.channels = channels;
    format.sample_rate = static_cast<int>(rate);
    format.block_align = block_align;
    return format;
}

}  // namespace

TiWave ParseWave(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        Refuse("not a RIFF WAVE file");
    std::optional<TiWaveFormat> format;
    size_t pos = 12;
    // pos only grows by steps checked against the bytes left, so bytes.size() - pos never wraps.
    while (bytes.size() - pos >= 8) {
        const uint8_t* header = bytes.data() + pos;
        const size_t available = bytes.size() - pos - 8;
        const uint32_t claimed = Le32(header + 4);
        const uint8_t* body = header + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (claimed > available) Refuse("format chunk runs past the end");
            format = ReadFormat(body, claimed);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format) Refuse("data before the format");
            // Files written while recording often claim more than they hold.
            size_t size = claimed < available ? claimed : available;
            size -= size % static_cast<size_t>(format->block_align);
            TiWave wave;
            wave.format = *format;
            wave.samples.assign(body, body + size);
            return wave;
        }
        // A chunk other than "fmt " or "data" that claims more bytes than remain ends the walk,
        // and the file is refused below.
        if (claimed > available) break;
        // Chunks are padded to an even size.
        const size_t step = 8 + static_cast<size_t>(claimed) + (claimed & 1);
        // A padding byte missing at the very end also ends the walk.
        if (step > bytes.size() - pos) break;
        pos += step;
    }
    Refuse(format ? "no data chunk" : "no format chunk");
}
