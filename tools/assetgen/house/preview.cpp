#include "tools/assetgen/house/preview.h"

#include "platform/exception.h"

namespace house {

const std::array<PreviewColour, kChannelCount>& SampleColours() {
    static const std::array<PreviewColour, kChannelCount> colours{{
        {92, 94, 98},     // sheet metal: graphite
        {120, 116, 110},  // plinth: warm grey
        {72, 74, 80},     // roof: anthracite
        {176, 118, 68},   // wood: larch
        {150, 84, 62},    // chimney: brick
        {244, 241, 233},  // window bands: off-white
        {196, 188, 172},  // paving: sandstone
        {250, 247, 240},  // walls: warm white
        {70, 72, 76},     // joinery: dark grey
    }};
    return colours;
}

assetgen::Raster Recolour(const assetgen::Raster& picture, const assetgen::Raster& masks,
                          const std::array<PreviewColour, kChannelCount>& colours) {
    const int w = picture.width, h = picture.height;
    if (picture.channels != 3 || masks.channels != 1 || masks.width != w || masks.height != h * kChannelCount)
        throw platform::Exception("house: preview needs a picture and its nine masks");
    assetgen::Raster out(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0, sr = 0, sg = 0, sb = 0;
            for (int c = 0; c < kChannelCount; ++c) {
                const int m = masks.Row(c * h + y)[x];
                s += m;
                sr += m * colours[c].r;
                sg += m * colours[c].g;
                sb += m * colours[c].b;
            }
            const uint8_t* p = picture.Row(y) + 3 * x;
            uint8_t* q = out.Row(y) + 3 * x;
            const int sums[3] = {sr, sg, sb};
            for (int k = 0; k < 3; ++k) {
                if (s == 0)
                    q[k] = p[k];
                else if (s <= 255)
                    q[k] = static_cast<uint8_t>((p[k] * (255 - s) + ((p[k] * sums[k]) >> 8)) >> 8);
                else
                    q[k] = static_cast<uint8_t>(p[k] * sums[k] / (s * 256));
            }
        }
    return out;
}

}  // namespace house
