// The palette: materials that make sense for each building element.
#include "tools/assetgen/tables.h"

namespace assetgen {

namespace {

constexpr int kFamilies = 7, kShades = 5;

struct ChannelMaterials {
    // The middle shade of each family, as a material would show in daylight.
    std::array<Rgb, kFamilies> base;
    // How far the two lighter rows move towards white and the two darker
    // rows towards black: light materials (plasters) stay light.
    double lighter, darker;
};

constexpr Rgb H(unsigned v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

const std::array<ChannelMaterials, kChannels> kMaterials{{
    // sheet metal: coated steel, zinc, copper
    {{H(0x5A5F66), H(0x3A3E44), H(0xA5A8A6), H(0x8C9296), H(0xA86A44), H(0x4E3C33), H(0x6A2C26)}, 0.45, 0.40},
    // plinth: stone, clinker and concrete
    {{H(0x7A766F), H(0x5E5C58), H(0x9C9486), H(0x8A5A44), H(0x6B6257), H(0xA9A59B), H(0x4F5A5E)}, 0.40, 0.40},
    // roof: ceramic and concrete tiles, slate
    {{H(0x8E3B2A), H(0xA9573A), H(0x3B3E44), H(0x5A3A2E), H(0x34404B), H(0x4B5340), H(0x6E6E6A)}, 0.38, 0.40},
    // wood: pine, larch, oak, walnut, cedar, weathered, birch
    {{H(0xC89B66), H(0xB07644), H(0x8A5A35), H(0x5E3B24), H(0xA0522D), H(0x7A6A55), H(0xD9BD8C)}, 0.40, 0.40},
    // chimney: bricks, clinker and plasters
    {{H(0x96543E), H(0xB5683F), H(0x7A4536), H(0xA29C90), H(0x5C5955), H(0xC9B79C), H(0x6E4A3A)}, 0.38, 0.40},
    // window bands: light plasters and stone
    {{H(0xF4F1E9), H(0xE8E0D0), H(0xD9D2C5), H(0xE6D9BF), H(0xC9C3B8), H(0xD8DDD8), H(0xB8B0A2)}, 0.45, 0.22},
    // paving: concrete slabs, stone, terracotta, brick pavers
    {{H(0xC4BCAC), H(0xA8A298), H(0x8C857A), H(0x9E6B4E), H(0x6F6A63), H(0xB9A58A), H(0x7E5B45)}, 0.40, 0.40},
    // walls: plasters
    {{H(0xF7F2E6), H(0xF3EAD8), H(0xEFE3C8), H(0xE3E6E0), H(0xE8D6C2), H(0xDCDCCF), H(0xF1E0B0)}, 0.50, 0.22},
    // joinery: painted and stained wood, aluminium
    {{H(0x45474B), H(0xEDEDE8), H(0x9A6A3F), H(0x6B4A33), H(0x3E2A1F), H(0x2E3B33), H(0x7A7D80)}, 0.40, 0.40},
}};

Rgb Shade(Rgb base, int row, const ChannelMaterials& m) {
    constexpr Rgb white{255, 255, 255}, black{0, 0, 0};
    switch (row) {
        case 0: return Mix(base, white, m.lighter);
        case 1: return Mix(base, white, m.lighter / 2);
        case 2: return base;
        case 3: return Mix(base, black, m.darker / 2);
        default: return Mix(base, black, m.darker);
    }
}

Palette MakePalette() {
    Palette palette;
    for (int channel = 0; channel < kChannels; ++channel) {
        const ChannelMaterials& m = kMaterials[channel];
        // Position n (1-based) sits in column (n - 1) mod 7 and row (n - 1) div 7.
        for (int row = 0; row < kShades; ++row)
            for (int family = 0; family < kFamilies; ++family)
                palette[channel].push_back(Shade(m.base[family], row, m));
    }
    return palette;
}

}  // namespace

const Palette& ThePalette() {
    static const Palette palette = MakePalette();
    return palette;
}

}  // namespace assetgen
