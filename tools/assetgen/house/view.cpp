#include "tools/assetgen/house/view.h"

#include <cmath>
#include <numbers>

#include "platform/exception.h"

namespace house {

namespace {

constexpr double kDistance = 30.0;    // from the footprint's centre, in metres
constexpr double kEyeHeight = 3.0;    // a little above standing: shows the paving
constexpr double kTurn = 30.0;        // degrees off the facade's normal
constexpr double kSunAzimuth = 30.0;  // degrees off the facade's normal, the other way
constexpr double kSunHeight = 42.0;   // degrees above the horizon

// Where the building goes on the 600 x 470 view: clear of the channel
// buttons at the top right and the small view at the bottom left.
constexpr double kBuildingLeft = 25, kBuildingRight = 525, kBuildingTop = 44;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

ViewSetup MakeView(const HouseModel& model, int frame) {
    if (frame != 1 && frame != 2) throw platform::Exception("house: no view " + std::to_string(frame));
    // Frame 1 faces the front (outward -z), frame 2 the back (+z); both stand
    // off towards -x, so the left gable shows, and take the sun from +x.
    const double facing = frame == 1 ? -1 : 1;
    const double turn = Radians(kTurn);
    ViewSetup view;
    view.frame = frame;
    const Vec3 eye{model.centre.x - kDistance * std::sin(turn), kEyeHeight,
                   model.centre.z + facing * kDistance * std::cos(turn)};
    view.camera = Camera::Looking(eye, model.centre);
    view.camera.Fit(model.buildingCorners, kBuildingLeft, kBuildingRight, kBuildingTop);
    const double azimuth = Radians(kSunAzimuth), height = Radians(kSunHeight);
    view.sun = {std::sin(azimuth) * std::cos(height), std::sin(height), facing * std::cos(azimuth) * std::cos(height)};
    return view;
}

}  // namespace house
