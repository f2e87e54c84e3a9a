/*
 * Computes a gentle shading multiplier for a surface point from its material, position and normal.
 * TextureFactor picks a pattern function per material. Most patterns divide a coordinate by a cell
 * size: the integer part (Index) seeds a hashed per-cell tone, and the fractional part (Fract)
 * finds the joints between cells. The joint-based patterns clamp their result from below at
 * kDeepest, while the Grain materials rely on a small noise depth instead.
 */
#include "tools/assetgen/house/texture.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/house/noise.h"

namespace house {

namespace {

// Lowest factor a joint-based pattern returns; anything darker is lifted to it by std::max.
constexpr double kDeepest = 0.88;

double Fract(double v) { return v - std::floor(v); }
// Floors through int32_t before converting, so negative cells wrap instead of truncating towards
// zero. For example, -0.2 floors to -1 and becomes 4294967295, a cell distinct from cell 0.
uint32_t Index(double v) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v))); }
double SmoothStep(double a, double b, double x) {
    // t is clamped to 0..1, then eased by the cubic 3t² − 2t³. a must differ from b.
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// 1 inside a unit cell, falling to `depth` on a joint of the given width
// (in cell units) centred on the cell boundary.
double Joint(double cellPosition, double width, double depth) {
    const double f = Fract(cellPosition);
    // Distance to the nearer cell boundary, in 0..0.5. With width 0.04, f below 0.02 or above 0.98
    // lies in the joint.
    const double distance = std::min(f, 1 - f);
    return distance < width / 2 ? depth : 1.0;
}

// The coordinate along a face that runs horizontally.
double Across(Vec3 p, Vec3 n) { return std::fabs(n.x) > std::fabs(n.z) ? p.z : p.x; }

bool FacesUp(Vec3 n) { return n.y > 0.5; }

double RoofTiles(Vec3 p, Vec3 n) {
    // Faces with n.y at most 0.5 are not treated as roof slopes and get a flat factor.
    if (!FacesUp(n)) return 0.97;
    // Since n.y is the cosine of the pitch, this is its sine, floored so a flat face cannot divide
    // by zero. Dividing p.y by it gives distance up the slope, so courses are 0.33 apart along the
    // roof.
    const double sinPitch = std::sqrt(std::max(1e-6, 1 - n.y * n.y));
    const Vec3 along = Normalize(Vec3{-n.z, 0, n.x});  // horizontal, in the roof plane
    const double course = p.y / sinPitch / 0.33;
    // Tiles are 0.30 wide along the ridge direction. Odd courses shift by half a tile, giving a
    // staggered bond.
    const double u = Dot(p, along) / 0.30 + 0.5 * (Index(course) & 1);
    // Each course's lower edge throws a soft shadow onto the top of the course below.
    const double overlap = 1.0 - 0.09 * SmoothStep(0.72, 0.98, Fract(course));
    // Each tile gets its own slight tone, hashed from its course and column.
    const double tile = 0.975 + 0.025 * HashUnit(Index(course), Index(u), 11);
    return std::max(kDeepest, overlap * tile * Joint(u, 0.04, 0.94));
}

double Boards(double across, double along, double width, uint32_t seed) {
    const double board = across / width;
    const double shade = 0.955 + 0.045 * HashUnit(Index(board), seed);
    const double grain = 0.985 + 0.015 * ValueNoise(board * 6.0, along * 1.5, seed + 1);
    return std::max(kDeepest, Joint(board, 0.08, kDeepest) * shade * grain);
}

double Deck(Vec3 p, Vec3 n) {
    // Vertical faces of the deck show boards 0.15 wide across the face.
    if (!FacesUp(n)) return Boards(Across(p, n), p.y, 0.15, 21);
    // Boards run along x; their ends are staggered along each board.
    const double board = p.z / 0.145;
    // A per-board hash shifts where each 2.4-long board ends, so the end joints of neighbouring
    // boards do not line up.
    const double length = p.x / 2.4 + HashUnit(Index(board), 22);
    // std::min keeps whichever is darker, the board shading or the end joint.
    return std::min(Boards(p.z, p.x, 0.145, 23), Joint(length, 0.004, 0.9));
}

double Brick(Vec3 p, Vec3 n) {
    const double course = p.y / 0.075;
    // Bricks are 0.25 long in courses 0.075 high. Odd courses shift by half a brick.
    const double brick = Across(p, n) / 0.25 + 0.5 * (Index(course) & 1);
    const double tone = 0.9 + 0.1 * HashUnit(Index(course), Index(brick), 31);
    return std::max(kDeepest, std::min(Joint(course, 0.16, kDeepest), Joint(brick, 0.05, kDeepest)) * tone);
}

double Paving(Vec3 p, Vec3 n) {
    if (!FacesUp(n)) return 0.95;
    const double a = p.x / 0.5, b = p.z / 0.5;
    const double slab = 0.95 + 0.05 * HashUnit(Index(a), Index(b), 41);
    const double speckle = 0.985 + 0.015 * ValueNoise(p.x * 12, p.z * 12, 42);
    return std::max(kDeepest, std::min(Joint(a, 0.03, kDeepest), Joint(b, 0.03, kDeepest)) * slab * speckle);
}

double Grain(Vec3 p, double scale, double depth, uint32_t seed) {
    return 1.0 - depth * ValueNoise(p.x * scale, p.y * scale, p.z * scale, seed);
}

}  // namespace

double TextureFactor(const Surface& surface, Vec3 p, Vec3 n) {
    switch (surface.material) {
        case Material::Plaster: return Grain(p, 3.0, 0.025, 51);
        case Material::Plinth: return Grain(p, 9.0, 0.05, 52);
        case Material::RoofTiles: return RoofTiles(p, n);
        case Material::BoardsVertical: return Boards(Across(p, n), p.y, 0.16, 53);
        case Material::Deck: return Deck(p, n);
        // Stretching x and z by 4 and squeezing y by 0.5 makes the noise streaks run vertically.
        case Material::Timber: return Grain({p.x * 4, p.y * 0.5, p.z * 4}, 3.0, 0.05, 54);
        case Material::Brick: return Brick(p, n);
        case Material::Paving: return Paving(p, n);
        case Material::Band: return Grain(p, 3.0, 0.015, 55);
        default: return 1.0;
    }
}

}  // namespace house
