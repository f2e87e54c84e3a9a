#pragma once
// The two views of the house: frame 1 looks at the front from a quarter turn
// to the left, frame 2 at the back from the mirrored quarter, each with its
// own late-morning sun from the opposite side so the near gable lies in shade.
#include "tools/assetgen/house/camera.h"
#include "tools/assetgen/house/house_model.h"

namespace house {

struct ViewSetup {
    int frame = 1;
    Camera camera;
    Vec3 sun;  // unit vector towards the sun's centre
};

inline constexpr int kViewCount = 2;

// frame is 1 (front) or 2 (back).
ViewSetup MakeView(const HouseModel& model, int frame);

}  // namespace house
