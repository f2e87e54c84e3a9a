#pragma once
// The nine channels of the house pictures, in the order of the stacked mask
// strips, and the look of every surface the renderer knows.

namespace house {

enum Channel : int {
    kNoChannel = -1,
    kSheetMetal = 0,
    kPlinth = 1,
    kRoof = 2,
    kWood = 3,
    kChimney = 4,
    kWindowBands = 5,
    kPaving = 6,
    kWalls = 7,
    kJoinery = 8,
};
inline constexpr int kChannelCount = 9;

// How a surface is shaded and textured. Channel surfaces are rendered
// near-white (their colour comes from the channel); the others keep their own.
enum class Material {
    Plaster,        // walls
    Plinth,         // the base band
    RoofTiles,      // roof slabs: tile courses on the top, plain cut edges
    BoardsVertical, // gable cladding
    Deck,           // deck: boards along x on top, vertical boards on the sides
    Timber,         // pergola posts and beams, fascia boards
    Brick,          // chimney
    Metal,          // gutters, downpipes, flashing, sills
    Band,           // plaster window surrounds
    Paving,         // terrace and path slabs
    Joinery,        // frames, mullions, door leaf
    Plain,          // untextured channel surfaces (chimney cap)
    Glass,
    Shrub,
    Grass,
};

struct Surface {
    int channel = kNoChannel;
    Material material = Material::Grass;
};

}  // namespace house
