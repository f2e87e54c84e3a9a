#include "tools/assetgen/house/preview.h"

#include "pixel/pixel_chrome.h"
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
    // The program's own recolouring kernel. It pairs byte k of a pixel with
    // component k of a colour; our pixels are red, green, blue, so the
    // colours go in that order too.
    std::array<TiBGR, kChannelCount> ordered;
    for (int c = 0; c < kChannelCount; ++c) ordered[c] = {colours[c].r, colours[c].g, colours[c].b};
    const TiChromeArea area{picture.pixels.data(), static_cast<ptrdiff_t>(w) * 3,
                            masks.pixels.data(), w,
                            static_cast<ptrdiff_t>(w) * h, out.pixels.data(),
                            static_cast<ptrdiff_t>(w) * 3, w,
                            h, ordered.data(),
                            kChannelCount};
    ChromeBest(area);
    return out;
}

}  // namespace house
