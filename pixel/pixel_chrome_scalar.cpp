// The scalar twin of the chrome kernel: the reference for the vector path
// and the path of processors without it.
#include "pixel/pixel_chrome.h"

// Row r starts at the area's pointers plus r times each stride; the AVX2 kernel also calls this
// for the columns after its last whole group of eight pixels.
void ChromeScalar(const TiChromeArea& a) {
    for (int32_t row = 0; row < a.rows; ++row) {
        const uint8_t* p = a.picture + row * a.pictureStride;
        const uint8_t* m = a.masks + row * a.maskStride;
        uint8_t* t = a.target + row * a.targetStride;
        for (int32_t x = 0; x < a.width; ++x, p += 3, t += 3) {
            int32_t s = 0, sr = 0, sg = 0, sb = 0;
            for (int32_t i = 0; i < a.channels; ++i) {
                // Channel i's mask byte lies i × channelStride away; that stride may be negative.
                const int32_t w = m[i * a.channelStride + x];
                s += w;
                sr += w * a.colours[i].Red;
                sg += w * a.colours[i].Green;
                sb += w * a.colours[i].Blue;
            }
            const int32_t blue = p[0], green = p[1], red = p[2];
            // No channel covers this pixel, so it is copied unchanged.
            if (s == 0) {
                t[0] = static_cast<uint8_t>(blue);
                t[1] = static_cast<uint8_t>(green);
                t[2] = static_cast<uint8_t>(red);
            } else if (s <= 255) {
                // Example: blue 200 under one channel of weight 128 and blue 255 gives sb 32640,
                // so (25400 + 25500) >> 8 = 198.
                t[0] = static_cast<uint8_t>((blue * (255 - s) + ((blue * sb) >> 8)) >> 8);
                t[1] = static_cast<uint8_t>((green * (255 - s) + ((green * sg) >> 8)) >> 8);
                t[2] = static_cast<uint8_t>((red * (255 - s) + ((red * sr) >> 8)) >> 8);
            } else {
                // 64-bit products: with many channels they pass 2^31.
                const int64_t d = int64_t{s} * 256;
                // Example: two channels at weight 255 with blues 255 and 0 give 200 × 65025 /
                // 130560 = 99.
                t[0] = static_cast<uint8_t>(blue * int64_t{sb} / d);
                t[1] = static_cast<uint8_t>(green * int64_t{sg} / d);
                t[2] = static_cast<uint8_t>(red * int64_t{sr} / d);
            }
        }
    }
}
