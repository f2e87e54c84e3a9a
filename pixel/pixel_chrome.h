#pragma once
// The recolouring arithmetic of DrawChrome (the chrome control's paint):
// a shading picture multiplied by channel colours weighted by stacked
// channel masks. For each pixel, with picture channel value R and mask
// values m_i of the channels i:
//   S = sum m_i, SR = sum m_i x R_i (likewise G, B);
//   S = 0: the picture pixel; S <= 255: (R x (255 - S) + ((R x SR) >> 8)) >> 8;
//   S > 255: (R x SR) div (S x 256).
// Recomputed on every paint: no table or cache survives a call. The vector
// kernel and its scalar twin give the same bytes.
#include <cstddef>
#include <cstdint>

#include "platform/color.h"

// One clipped area in memory order. Row r of the area lies at picture +
// r x pictureStride (and so on); channel i's mask bytes at masks +
// i x channelStride + r x maskStride.
struct TiChromeArea {
    const uint8_t* picture;
    ptrdiff_t pictureStride;
    const uint8_t* masks;
    ptrdiff_t maskStride;
    ptrdiff_t channelStride;
    uint8_t* target;
    ptrdiff_t targetStride;
    int32_t width;
    int32_t rows;
    const TiBGR* colours;  // one per channel
    int32_t channels;
};

// The plain loop.
void ChromeScalar(const TiChromeArea& area);
// AVX2, eight pixels at a time; false (nothing drawn) when the processor
// lacks AVX2 or the channel count is beyond what its 32-bit products hold.
bool ChromeAvx2(const TiChromeArea& area);
// The fastest kernel this processor runs.
void ChromeBest(const TiChromeArea& area);
