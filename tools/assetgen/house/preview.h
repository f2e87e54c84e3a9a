#pragma once
// A recoloured preview of a view, to judge the shading picture and its masks
// together: each channel's colour multiplies the picture under its mask,
// by the program's own recolouring.
#include <array>
#include <cstdint>

#include "tools/assetgen/house/channels.h"
#include "tools/assetgen/raster.h"

namespace house {

struct PreviewColour {
    uint8_t r, g, b;
};

// A calm sample composition in channel order.
const std::array<PreviewColour, kChannelCount>& SampleColours();

// picture: RGB w x h; masks: grey w x (h * kChannelCount).
assetgen::Raster Recolour(const assetgen::Raster& picture, const assetgen::Raster& masks,
                          const std::array<PreviewColour, kChannelCount>& colours);

}  // namespace house
