#include "tools/assetgen/house/shading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/house/noise.h"
#include "tools/assetgen/house/texture.h"

namespace house {

namespace {

constexpr double kSunWeight = 1.0;
constexpr double kSkyWeight = 0.4;         // sky light against the sun
constexpr double kBounce = 0.3;            // light from what blocks the sky
constexpr double kSunRadius = 0.75 * std::numbers::pi / 180.0;  // a 1.5-degree disc
constexpr double kOcclusionReach = 40.0;   // metres an occlusion ray looks
constexpr double kTreeDistance = 350.0;    // the tree line across the fields
constexpr double kOffset = 1e-4;           // lifts shading rays off their surface

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }

// 0..1: how light a surface reads, compressing bright sun on the roof and
// keeping the shade open.
double Lightness(double irradiance) {
    const double e = std::pow(std::max(0.0, irradiance), 1.86);
    return e / (e + 0.194);
}

// A unit vector and two more completing an orthonormal frame.
void Frame(Vec3 n, Vec3& a, Vec3& b) {
    a = Normalize(std::fabs(n.x) > 0.5 ? Cross(n, {0, 1, 0}) : Cross(n, {1, 0, 0}));
    b = Cross(n, a);
}

Vec3 CosineDirection(Vec3 n, double u, double v) {
    Vec3 a, b;
    Frame(n, a, b);
    const double r = std::sqrt(u), phi = 2 * std::numbers::pi * v;
    return Normalize(a * (r * std::cos(phi)) + b * (r * std::sin(phi)) + n * std::sqrt(std::max(0.0, 1 - u)));
}

double SkyRadiance(Vec3 d) { return 0.8 + 0.2 * std::max(0.0, d.y); }

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Height in degrees of the distant tree line at an azimuth.
double TreeLine(Vec3 d) {
    const double azimuth = std::atan2(d.x, d.z);
    const double hills = FractalNoise(azimuth * 9.0, 0.5, 61, 2);
    const double crowns = ValueNoise(azimuth * 140.0, 0.5, 62);
    return 0.15 + 0.9 * hills * hills + 0.25 * crowns;
}

Rgb Trees(Vec3 d) {
    const double azimuth = std::atan2(d.x, d.z);
    const double tone = ValueNoise(azimuth * 60.0, 0.5, 63);
    return Mix(Rgb{150, 170, 160}, Rgb{128, 152, 142}, tone);
}

}  // namespace

double ChannelTone(double irradiance) { return 150.0 + 100.0 * Lightness(irradiance); }

Shader::Shader(const Scene& scene, const ViewSetup& view) : scene_(scene), view_(view) {
    Frame(view_.sun, sunAcross_, sunUp_);
}

Rgb Shader::Background(Vec3 d) const {
    const double elevation = Degrees(std::asin(std::clamp(d.y, -1.0, 1.0)));
    if (elevation < TreeLine(d)) return Trees(d);
    // Pale blue at the horizon, white towards the top of the picture.
    const double t = std::pow(std::clamp(elevation / 22.0, 0.0, 1.0), 0.7);
    return Mix(Rgb{203, 219, 233}, Rgb{252, 252, 251}, t);
}

double Shader::Irradiance(Vec3 p, Vec3 n, const LightSample& sample, bool* sunlit) const {
    const Vec3 origin = p + n * kOffset;
    // A point on the sun's disc.
    const double r = kSunRadius * std::sqrt(sample.sunU), phi = 2 * std::numbers::pi * sample.sunV;
    const Vec3 sun = Normalize(view_.sun + sunAcross_ * (r * std::cos(phi)) + sunUp_ * (r * std::sin(phi)));
    double direct = 0;
    const double facing = Dot(n, sun);
    if (facing > 0 && !scene_.Occluded({origin, sun}, 0, 1e9)) direct = facing;
    if (sunlit) *sunlit = direct > 0;
    double sky = 0;
    for (int i = 0; i < sample.skyRays; ++i) {
        const Vec3 d = CosineDirection(n, sample.sky[2 * i], sample.sky[2 * i + 1]);
        sky += scene_.Occluded({origin, d}, 0, kOcclusionReach) ? kBounce : SkyRadiance(d);
    }
    if (sample.skyRays > 0) sky /= sample.skyRays;
    return kSunWeight * direct + kSkyWeight * sky;
}

Rgb Shader::Surface(const Ray& ray, const Hit& hit, const LightSample& sample, bool* sunlit) const {
    switch (hit.surface.material) {
        case Material::Grass: return Lawn(ray, hit, sample, sunlit);
        case Material::Glass: return Glass(ray, hit, sunlit);
        case Material::Shrub: return Shrub(hit, sample, sunlit);
        default: break;
    }
    const double grey = ChannelTone(Irradiance(hit.point, hit.normal, sample, sunlit)) *
                        TextureFactor(hit.surface, hit.point, hit.normal);
    return {grey, grey, grey};
}

Rgb Shader::Lawn(const Ray& ray, const Hit& hit, const LightSample& sample, bool* sunlit) const {
    const Vec3 p = hit.point;
    const double distance = std::hypot(p.x - ray.origin.x, p.z - ray.origin.z);
    if (distance > kTreeDistance) {
        if (sunlit) *sunlit = false;
        return Trees(ray.direction);
    }
    // Patches of fresher and drier grass, and a fine grain close by.
    const double patches = FractalNoise(p.x * 0.12, p.z * 0.12, 71, 3);
    const double grain = ValueNoise(p.x * 9, p.z * 9, 72);
    Rgb grass = Mix(Rgb{96, 148, 66}, Rgb{146, 170, 84}, std::clamp(patches * 1.8 - 0.45, 0.0, 1.0));
    // Mowing stripes running away from the front and back, soft-edged.
    const double stripe = 0.5 + 0.5 * std::sin(p.x * std::numbers::pi / 1.8);
    grass = Scale(grass, (0.93 + 0.09 * grain) * (0.955 + 0.045 * stripe));
    const double light = 0.32 + 0.72 * Lightness(Irradiance(p, hit.normal, sample, sunlit));
    // The lawn close to the eye a shade deeper, to hold the picture's foot.
    const double foreground = 0.9 + 0.1 * std::clamp((distance - 12.0) / 18.0, 0.0, 1.0);
    const Rgb lit = Scale(grass, light * foreground);
    // Haze over the distance.
    return Mix(lit, Rgb{196, 210, 214}, 1 - std::exp(-distance / 700.0));
}

Rgb Shader::Shrub(const Hit& hit, const LightSample& sample, bool* sunlit) const {
    const Vec3 p = hit.point;
    // Leafy clumps: the normal wobbles with noise, the green with the shrub.
    const double s = 7.0;
    const Vec3 wobble{ValueNoise(p.x * s, p.y * s, p.z * s, 81) - 0.5, ValueNoise(p.x * s, p.y * s, p.z * s, 82) - 0.5,
                      ValueNoise(p.x * s, p.y * s, p.z * s, 83) - 0.5};
    const Vec3 n = Normalize(hit.normal + wobble * 1.3);
    const double leaf = ValueNoise(p.x * 18, p.y * 18, p.z * 18, 84);
    const Rgb green = Mix(Rgb{62, 112, 58}, Rgb{98, 140, 66}, leaf);
    const double light = 0.25 + 0.85 * Lightness(Irradiance(p, n, sample, sunlit));
    return Scale(green, light);
}

Rgb Shader::Glass(const Ray& ray, const Hit& hit, bool* sunlit) const {
    const Vec3 n = hit.normal;
    const Vec3 reflected = ray.direction - n * (2 * Dot(ray.direction, n));
    // A cool reflection of the landscape, stretched in height so that each
    // pane shows sky at its top, the tree line and lawn towards its bottom;
    // whatever of the house stands in the mirror direction darkens it.
    const double elevation = std::asin(std::clamp(reflected.y, -1.0, 1.0));
    const double stretched = std::clamp(3.0 * elevation + 0.14, -1.5, 1.5);
    const double horizontal = std::hypot(reflected.x, reflected.z);
    const Vec3 look = horizontal > 1e-9 ? Vec3{reflected.x / horizontal * std::cos(stretched), std::sin(stretched),
                                               reflected.z / horizontal * std::cos(stretched)}
                                        : reflected;
    Rgb mirror = look.y >= 0 ? Background(look) : Mix(Rgb{84, 108, 74}, Rgb{150, 166, 160}, std::exp(look.y * 25));
    Hit blocker;
    const Vec3 origin = hit.point + n * kOffset;
    const bool blocked = scene_.Trace({origin, reflected}, 0, 60, blocker) && blocker.primitive >= 0;
    if (blocked) mirror = Scale(mirror, 0.6);
    if (sunlit) *sunlit = !blocked;
    const double facing = std::fabs(Dot(ray.direction, n));
    const double fresnel = 0.42 + 0.3 * std::pow(1 - facing, 3);
    const Rgb inside{28, 34, 44};
    return Mix(inside, mirror, fresnel);
}

}  // namespace house
