#pragma once
// Writes RIFF WAVE files byte by byte, including damaged and unusual ones,
// for tests and fuzz seeds of the WAVE reader.
#include <cstdint>
#include <string_view>
#include <vector>

namespace test_support {

struct WaveFileSpec {
    uint16_t tag = 1;  // 1 PCM, 3 float
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    int32_t block_align = -1;  // -1: as the format says
    bool extensible = false;   // the 40-byte format whose sub-format carries the tag
    std::vector<uint8_t> data;
    int64_t claimed_data = -1;  // -1: the real size
    bool extra_chunk = false;   // an odd-sized chunk before the data
};

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

inline std::vector<uint8_t> MakeWaveFile(const WaveFileSpec& s) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe(out, 0, 4);  // patched at the end
    PutTag(out, "WAVEfmt ");
    PutLe(out, s.extensible ? 40 : 16, 4);
    PutLe(out, s.extensible ? 0xFFFE : s.tag, 2);
    PutLe(out, s.channels, 2);
    PutLe(out, s.rate, 4);
    const uint32_t align = s.block_align >= 0 ? static_cast<uint32_t>(s.block_align) : s.channels * s.bits / 8u;
    PutLe(out, s.rate * align, 4);
    PutLe(out, align, 2);
    PutLe(out, s.bits, 2);
    if (s.extensible) {
        PutLe(out, 22, 2);      // size of the extension
        PutLe(out, s.bits, 2);  // valid bits
        PutLe(out, 3, 4);       // channel mask
        PutLe(out, s.tag, 2);   // the sub-format GUID starts with the tag
        out.insert(out.end(), 14, 0);
    }
    if (s.extra_chunk) {
        PutTag(out, "LIST");
        PutLe(out, 3, 4);
        out.insert(out.end(), {1, 2, 3, 0});
    }
    PutTag(out, "data");
    PutLe(out, s.claimed_data >= 0 ? static_cast<uint32_t>(s.claimed_data) : static_cast<uint32_t>(s.data.size()), 4);
    out.insert(out.end(), s.data.begin(), s.data.end());
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

}  // namespace test_support
