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
// The turntable's sun comes from where the front view's does, higher, so
// that from behind the house its back roof slope still catches the light.
// (From the end of the shaded gable nothing but the gable shows: those few
// frames keep the sun on the deck and the chimney.)
constexpr double kTurntableSunHeight = 52.0;

// Where the building goes on the 600 x 470 view: clear of the channel
// buttons at the top right and the small view at the bottom left.
constexpr double kBuildingLeft = 25, kBuildingRight = 525, kBuildingTop = 44;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The eye of frame 1 (facing -1, the front) or 2 (facing +1, the back),
// and the sun that goes with it. Both views stand off towards -x, so the
// left gable shows, and take the sun from +x.
Vec3 ViewEye(const HouseModel& model, double facing) {
    const double turn = Radians(kTurn);
    return {model.centre.x - kDistance * std::sin(turn), kEyeHeight,
            model.centre.z + facing * kDistance * std::cos(turn)};
}

Vec3 ViewSun(double facing, double heightDegrees = kSunHeight) {
    const double azimuth = Radians(kSunAzimuth), height = Radians(heightDegrees);
    return {std::sin(azimuth) * std::cos(height), std::sin(height), facing * std::cos(azimuth) * std::cos(height)};
}

// p turned about the vertical through `centre`; a positive angle takes the
// eye of a camera looking at the centre to that camera's right.
Vec3 TurnAbout(Vec3 p, Vec3 centre, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    const double x = p.x - centre.x, z = p.z - centre.z;
    return {centre.x + c * x - s * z, p.y, centre.z + s * x + c * z};
}

}  // namespace

ViewSetup MakeView(const HouseModel& model, int frame) {
    if (frame != 1 && frame != 2) throw platform::Exception("house: no view " + std::to_string(frame));
    const double facing = frame == 1 ? -1 : 1;
    ViewSetup view;
    view.frame = frame;
    view.camera = Camera::Looking(ViewEye(model, facing), model.centre);
    view.camera.Fit(model.buildingCorners, kBuildingLeft, kBuildingRight, kBuildingTop);
    view.sun = ViewSun(facing);
    return view;
}

ViewSetup MakeTurntableView(const HouseModel& model, int frame) {
    if (frame < 1 || frame > kTurntableFrameCount)
        throw platform::Exception("house: no turntable frame " + std::to_string(frame));
    // One framing for all frames: the front view's camera fitted to the
    // building as every frame sees it, that is, turned the other way round.
    const Vec3 eye = ViewEye(model, -1);
    Camera fitted = Camera::Looking(eye, model.centre);
    std::vector<Vec3> turned;
    for (int k = 0; k < kTurntableFrameCount; ++k)
        for (Vec3 p : model.buildingCorners) turned.push_back(TurnAbout(p, model.centre, -Radians(k * kTurntableStep)));
    fitted.Fit(turned, kBuildingLeft, kBuildingRight, kBuildingTop);

    ViewSetup view;
    view.frame = frame;
    const double angle = Radians((frame - 1) * kTurntableStep);
    view.camera = Camera::Looking(TurnAbout(eye, model.centre, angle), model.centre);
    view.camera.focal = fitted.focal;
    view.camera.centreX = fitted.centreX;
    view.camera.centreY = fitted.centreY;
    view.sun = ViewSun(-1, kTurntableSunHeight);
    return view;
}

}  // namespace house
