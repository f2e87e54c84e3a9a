#pragma once
// Light and colour of a surface point: a sun disc with soft shadows, sky light
// with occlusion, a tone curve that keeps channel surfaces near white (about
// 150..250) so that a channel colour multiplies into a believable material,
// and the own colours of what belongs to no channel: sky, distant trees,
// lawn, shrubs and window glass.
#include <vector>

#include "tools/assetgen/house/scene.h"
#include "tools/assetgen/house/view.h"

namespace house {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

// Uniform numbers in [0, 1) that steer one sample's light rays.
struct LightSample {
    double sunU, sunV;                 // a point on the sun's disc
    const double* sky;                 // pairs of numbers, one pair per sky ray
    int skyRays;
};

// The tone curve of channel surfaces, from irradiance to a grey level.
double ChannelTone(double irradiance);

class Shader {
public:
    Shader(const Scene& scene, const ViewSetup& view);

    // The colour seen along a ray that left the scene (sky or distant trees).
    Rgb Background(Vec3 direction) const;
    // The colour of a surface hit by a primary ray. `sunlit`, when given,
    // receives whether the sample's sun ray got through (for glass: its
    // mirror ray): samples that agree lie on one side of a shadow's edge.
    Rgb Surface(const Ray& ray, const Hit& hit, const LightSample& sample, bool* sunlit = nullptr) const;

private:
    double Irradiance(Vec3 point, Vec3 normal, const LightSample& sample, bool* sunlit) const;
    Rgb Lawn(const Ray& ray, const Hit& hit, const LightSample& sample, bool* sunlit) const;
    Rgb Glass(const Ray& ray, const Hit& hit, bool* sunlit) const;
    Rgb Shrub(const Hit& hit, const LightSample& sample, bool* sunlit) const;

    const Scene& scene_;
    const ViewSetup& view_;
    Vec3 sunAcross_, sunUp_;  // span the sun's disc
};

}  // namespace house
