#pragma once
// The house: a one-storey family house of 14 x 10 m with a 40-degree gable
// roof, a chimney, a covered terrace under a pergola on the front and a
// glazed opening with a deck on the back, on a lawn with a few shrubs.
#include <vector>

#include "tools/assetgen/house/scene.h"

namespace house {

struct HouseModel {
    Scene scene;
    // Corners of the building proper (house, roof, terrace, deck); the camera
    // frames these. Shrubs and paths are left out: paths run out of the picture.
    std::vector<Vec3> buildingCorners;
    Vec3 centre;  // of the footprint, on the ground
};

HouseModel BuildHouse();

}  // namespace house
