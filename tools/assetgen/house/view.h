#pragma once
// Where the house is seen from. The two views: frame 1 looks at the front
// from a quarter turn to the left, frame 2 at the back from the mirrored
// quarter, each with its own late-morning sun from the opposite side so the
// near gable lies in shade. The turntable: 36 frames circling the house at
// the front view's height and distance, under one sun fixed in the world.
#include "tools/assetgen/house/camera.h"
#include "tools/assetgen/house/house_model.h"

namespace house {

struct ViewSetup {
    int frame = 1;  // also seeds the frame's sampling pattern
    Camera camera;
    Vec3 sun;  // unit vector towards the sun's centre
};

inline constexpr int kViewCount = 2;
inline constexpr int kTurntableFrameCount = 36;
inline constexpr double kTurntableStep = 360.0 / kTurntableFrameCount;  // degrees between frames

// frame is 1 (front) or 2 (back).
ViewSetup MakeView(const HouseModel& model, int frame);

// frame is 1..kTurntableFrameCount. Frame 1 looks from the front view's
// direction; each next frame has the camera kTurntableStep degrees further
// to its right around the house, so counting up turns the house to the left
// on the picture (clockwise seen from above). Focal length and picture
// centre are the same in every frame and keep the building inside the
// front view's margins all the way round.
ViewSetup MakeTurntableView(const HouseModel& model, int frame);

}  // namespace house
