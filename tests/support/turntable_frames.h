#pragma once
// Turntable frames made up for tests and benchmarks, laid out as the
// presentation looks for them: <base>/i/projekt/animacja/k01.jpg .. k36.jpg
// (600 x 470 shading) and m01.jpg .. m36.jpg (the nine channel masks
// stacked, 600 x 4230 grey). Channel c covers the columns of TurntableColumn(c)
// wholly and nothing else, so a point's channel is known from its column.
// Plain frames are one grey each, TurntableShade(n), which tells them apart
// and decodes exactly; textured ones add a busy pattern, harder to decode
// than a rendered house, for measuring.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../fuzz/picture_writer.h"

namespace turntable {

constexpr int kFrames = 36, kWidth = 600, kHeight = 470, kChannels = 9;
constexpr int kColumn = kWidth / kChannels;  // 66; the last channel takes the rest

inline int TurntableShade(int frame) { return 30 + 5 * frame; }
// The middle column of channel c, far from the edges that JPEG blurs.
inline int TurntableColumn(int channel) { return channel * kColumn + kColumn / 2; }

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::string FrameName(char kind, int frame) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%02d.jpg", kind, frame);
    return name;
}

// Writes the 36 frames with masks under base; false when a file cannot be
// written.
inline bool WriteTurntableFrames(const std::string& base, bool textured = false) {
    std::string dir = base;
    for (const char* part : {"/i", "/projekt", "/animacja"}) {
        dir += part;
        ::mkdir(dir.c_str(), 0755);
    }
    std::vector<uint8_t> masks(static_cast<size_t>(kWidth) * kHeight * kChannels, 0);
    for (int c = 0; c < kChannels; ++c) {
        const int right = c == kChannels - 1 ? kWidth : (c + 1) * kColumn;
        for (int y = 0; y < kHeight; ++y)
            for (int x = c * kColumn; x < right; ++x) masks[(static_cast<size_t>(c) * kHeight + y) * kWidth + x] = 255;
    }
    const std::vector<uint8_t> mask_file = picture_writer::EncodeJpeg(kWidth, kHeight * kChannels, 1, masks, 100);
    std::vector<uint8_t> shading(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int n = 1; n <= kFrames; ++n) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                int v = TurntableShade(n);
                if (textured) v += static_cast<int>((static_cast<uint32_t>(x * 7919 + y * 104729 + n * 31) * 2654435761u) >> 27) - 16 + (x + y) / 40;
                const uint8_t s = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
                uint8_t* p = &shading[(static_cast<size_t>(y) * kWidth + x) * 3];
                p[0] = p[1] = p[2] = s;
            }
        if (!WriteBytes(dir + "/" + FrameName('k', n),
                        picture_writer::EncodeJpeg(kWidth, kHeight, 3, shading, textured ? 90 : 100)))
            return false;
        if (!WriteBytes(dir + "/" + FrameName('m', n), mask_file)) return false;
    }
    return true;
}

}  // namespace turntable
