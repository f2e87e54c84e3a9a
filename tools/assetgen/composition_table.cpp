// Nine ready-made compositions, in channel order: sheet metal, plinth, roof,
// wood, chimney, window bands, paving, walls, joinery.
#include "tools/assetgen/tables.h"

namespace assetgen {

namespace {

constexpr Rgb H(unsigned v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

}  // namespace

const std::array<Composition, kReadyCompositions>& TheCompositions() {
    static const std::array<Composition, kReadyCompositions> compositions{{
        // warm sand and honey
        {H(0xA0947C), H(0xBFA688), H(0x805122), H(0xFBCF8E), H(0xFBF2CB), H(0xCEB798), H(0xCAC6A3), H(0xF9E2B6),
         H(0xF5CC93)},
        // anthracite and white plaster, larch
        {H(0x3A3E44), H(0x5E5C58), H(0x3B3E44), H(0xB07644), H(0x5C5955), H(0xF4F1E9), H(0xA8A298), H(0xF7F5EF),
         H(0x3A3E44)},
        // red tiles and clinker, white joinery
        {H(0x6A2C26), H(0x8A5A44), H(0x8E3B2A), H(0x8A5A35), H(0x96543E), H(0xF1EAD9), H(0x9E6B4E), H(0xEFE3C8),
         H(0xEDEDE8)},
        // terracotta and ochre, a southern house
        {H(0x8C5F45), H(0x9C9486), H(0xA9573A), H(0x6B4A33), H(0xB5683F), H(0xF4EEDC), H(0xB9A58A), H(0xF1E0B0),
         H(0x6B4A33)},
        // slate blue and cool grey
        {H(0x8C9296), H(0x6F6A63), H(0x34404B), H(0x7A6A55), H(0x5E6469), H(0xE9ECEA), H(0x8C857A), H(0xDFE3E1),
         H(0x34404B)},
        // moss green, birch and stone
        {H(0x4E5A48), H(0xA9A59B), H(0x4B5340), H(0xD9BD8C), H(0xA29C90), H(0xF4F1E9), H(0xC4BCAC), H(0xE8E4D2),
         H(0x2E3B33)},
        // brown roof and walnut, peach walls
        {H(0x4E3C33), H(0x7A766F), H(0x5A3A2E), H(0x5E3B24), H(0x7A4536), H(0xF3E8DA), H(0xA8A298), H(0xE8D6C2),
         H(0x5E3B24)},
        // graphite modern with cedar
        {H(0x2F3236), H(0x4A4744), H(0x2F3236), H(0xA0522D), H(0x2F3236), H(0xD8DDD8), H(0x6F6A63), H(0xE3E6E0),
         H(0x2F3236)},
        // copper and cream
        {H(0xA86A44), H(0xB8B0A2), H(0x6E6E6A), H(0xC89B66), H(0xC9B79C), H(0xFBF7EE), H(0xC4BCAC), H(0xF3EAD8),
         H(0x9A6A3F)},
    }};
    return compositions;
}

}  // namespace assetgen
