#include "tools/assetgen/house/house_model.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace house {

namespace {

// Dimensions in metres. The front wall's outer face is z = 0, the back's
// z = kDepth; the left gable's x = 0, the right's x = kLength.
constexpr double kLength = 14.0;
constexpr double kDepth = 10.0;
constexpr double kPlinthTop = 0.45;
constexpr double kWallTop = kPlinthTop + 3.0;
constexpr double kWallThickness = 0.4;
constexpr double kPlinthInset = 0.03;
constexpr double kEaves = 0.6;
constexpr double kVerge = 0.4;
const double kPitch = std::tan(40.0 * std::numbers::pi / 180.0);
const double kRoofThickness = 0.22 / std::cos(40.0 * std::numbers::pi / 180.0);  // measured vertically
constexpr double kRidgeZ = kDepth / 2;
constexpr double kSetIn = 0.12;      // joinery sits this far behind the wall face
constexpr double kFrame = 0.07;      // joinery frame width and depth
constexpr double kBand = 0.15;       // plaster surround width
constexpr double kBandRelief = 0.02; // how far the surround stands out of the wall

// Underside of the front and back roof slabs at depth z.
double FrontUnderside(double z) { return kWallTop + z * kPitch; }
double BackUnderside(double z) { return kWallTop + (kDepth - z) * kPitch; }

Surface Look(int channel, Material material) { return {channel, material}; }

// One wall of the house seen from outside: u runs along the face, v is the
// height, d the depth into the wall from its outer face.
struct Facade {
    enum Side { Front, Back, Left, Right } side;
    double u0, u1;  // extent along the face

    Vec3 World(double u, double v, double d) const {
        switch (side) {
            case Front: return {u, v, d};
            case Back: return {u, v, kDepth - d};
            case Left: return {d, v, u};
            case Right: return {kLength - d, v, u};
        }
        return {};
    }
};

struct Opening {
    double u0, u1, v0, v1;
};

class Builder {
public:
    explicit Builder(HouseModel& model) : model_(model) {}

    void Add(Primitive primitive, bool building = true) {
        if (building)
            for (Vec3 c : primitive.Corners()) model_.buildingCorners.push_back(c);
        model_.scene.Add(std::move(primitive));
    }
    void Box(Vec3 a, Vec3 b, Surface look, bool building = true) {
        Add(Primitive::Box(Min(a, b), Max(a, b), look), building);
    }
    // A box given in a facade's coordinates.
    void FacadeBox(const Facade& f, double ua, double ub, double va, double vb, double da, double db,
                   Surface look) {
        Box(f.World(ua, va, da), f.World(ub, vb, db), look);
    }

    // The wall of a facade, cut into boxes around its openings: vertical
    // strips between the openings' edges, each split where openings cross it.
    void Wall(const Facade& f, const std::vector<Opening>& openings) {
        std::vector<double> cuts{f.u0, f.u1};
        for (const Opening& o : openings) cuts.insert(cuts.end(), {o.u0, o.u1});
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double ua = cuts[i], ub = cuts[i + 1];
            std::vector<Opening> crossing;
            for (const Opening& o : openings)
                if (o.u0 <= ua && o.u1 >= ub) crossing.push_back(o);
            std::sort(crossing.begin(), crossing.end(), [](const Opening& a, const Opening& b) { return a.v0 < b.v0; });
            double v = kPlinthTop;
            for (const Opening& o : crossing) {
                if (o.v0 > v) FacadeBox(f, ua, ub, v, o.v0, 0, kWallThickness, Look(kWalls, Material::Plaster));
                v = std::max(v, o.v1);
            }
            if (v < kWallTop) FacadeBox(f, ua, ub, v, kWallTop, 0, kWallThickness, Look(kWalls, Material::Plaster));
        }
    }

    // Plaster surround standing out of the wall, and the reveals inside the
    // opening up to the joinery, both in the window-band channel.
    void Surround(const Facade& f, const Opening& o, bool withBottom) {
        const Surface band = Look(kWindowBands, Material::Band);
        const double vb = withBottom ? o.v0 - kBand : o.v0;
        FacadeBox(f, o.u0 - kBand, o.u0, vb, o.v1 + kBand, -kBandRelief, 0, band);
        FacadeBox(f, o.u1, o.u1 + kBand, vb, o.v1 + kBand, -kBandRelief, 0, band);
        FacadeBox(f, o.u0, o.u1, o.v1, o.v1 + kBand, -kBandRelief, 0, band);
        if (withBottom) FacadeBox(f, o.u0, o.u1, o.v0 - kBand, o.v0, -kBandRelief, 0, band);
        constexpr double lining = 0.01;
        FacadeBox(f, o.u0, o.u0 + lining, o.v0, o.v1, -kBandRelief, kSetIn, band);
        FacadeBox(f, o.u1 - lining, o.u1, o.v0, o.v1, -kBandRelief, kSetIn, band);
        FacadeBox(f, o.u0, o.u1, o.v1 - lining, o.v1, -kBandRelief, kSetIn, band);
    }

    // A rectangular frame of joinery just inside the opening's edges.
    void Frame(const Facade& f, const Opening& o, double width, double d0, double d1, bool withBottom) {
        const Surface joinery = Look(kJoinery, Material::Joinery);
        FacadeBox(f, o.u0, o.u0 + width, o.v0, o.v1, d0, d1, joinery);
        FacadeBox(f, o.u1 - width, o.u1, o.v0, o.v1, d0, d1, joinery);
        FacadeBox(f, o.u0 + width, o.u1 - width, o.v1 - width, o.v1, d0, d1, joinery);
        if (withBottom) FacadeBox(f, o.u0 + width, o.u1 - width, o.v0, o.v0 + width, d0, d1, joinery);
    }

    void Glass(const Facade& f, const Opening& o, double d) {
        FacadeBox(f, o.u0, o.u1, o.v0, o.v1, d, d + 0.01, Look(kNoChannel, Material::Glass));
    }

    // A window of `panes` casements: surround, reveals, metal sill, frame,
    // mullions, a sash in each casement and the glass behind them.
    void Window(const Facade& f, double uCentre, double v0, double width, double height, int panes,
                std::vector<Opening>& openings) {
        const Opening o{uCentre - width / 2, uCentre + width / 2, v0, v0 + height};
        openings.push_back(o);
        Surround(f, o, true);
        // The sill stands a little proud of the surround's and the wall's top
        // faces below the opening, so no two surfaces share a plane.
        FacadeBox(f, o.u0 - 0.05, o.u1 + 0.05, o.v0 - 0.04, o.v0 + 0.01, -0.07, kSetIn, Look(kSheetMetal, Material::Metal));
        Casements(f, o, panes, true);
    }

    void Casements(const Facade& f, const Opening& o, int panes, bool withBottom) {
        const double d0 = kSetIn, d1 = kSetIn + kFrame;
        Frame(f, o, kFrame, d0, d1, withBottom);
        const Surface joinery = Look(kJoinery, Material::Joinery);
        const double inner = o.u1 - o.u0 - 2 * kFrame;
        const double pane = (inner - (panes - 1) * kFrame) / panes;
        const double bottom = withBottom ? o.v0 + kFrame : o.v0;
        for (int i = 0; i < panes; ++i) {
            const double pu0 = o.u0 + kFrame + i * (pane + kFrame);
            if (i > 0) FacadeBox(f, pu0 - kFrame, pu0, o.v0, o.v1, d0, d1, joinery);
            // The sash: a slimmer frame set a little behind the main one.
            Frame(f, {pu0, pu0 + pane, bottom, o.v1 - kFrame}, 0.05, d0 + 0.015, d1 - 0.01, true);
        }
        Glass(f, o, d0 + 0.035);
    }

    // A door leaf with a narrow glazed light, in a frame on three sides.
    void Door(const Facade& f, double uCentre, std::vector<Opening>& openings) {
        const Opening o{uCentre - 0.5, uCentre + 0.5, kPlinthTop, kPlinthTop + 2.1};
        openings.push_back(o);
        Surround(f, o, false);
        Frame(f, o, kFrame, kSetIn, kSetIn + kFrame, false);
        const Surface joinery = Look(kJoinery, Material::Joinery);
        const double d0 = kSetIn + 0.02, d1 = kSetIn + 0.06;
        const double lu0 = o.u0 + kFrame, lu1 = o.u1 - kFrame, lv1 = o.v1 - kFrame;
        const Opening light{lu0 + 0.16, lu0 + 0.36, o.v0 + 0.5, lv1 - 0.2};
        FacadeBox(f, lu0, light.u0, o.v0, lv1, d0, d1, joinery);
        FacadeBox(f, light.u1, lu1, o.v0, lv1, d0, d1, joinery);
        FacadeBox(f, light.u0, light.u1, o.v0, light.v0, d0, d1, joinery);
        FacadeBox(f, light.u0, light.u1, light.v1, lv1, d0, d1, joinery);
        Glass(f, light, d0 + 0.02);
        Threshold(f, o);
    }

    void Threshold(const Facade& f, const Opening& o) {
        // Proud of the plinth's top, which it lies on.
        FacadeBox(f, o.u0, o.u1, o.v0 - 0.03, o.v0 + 0.01, -0.05, kSetIn + kFrame, Look(kSheetMetal, Material::Metal));
    }

    // A large glazed opening down to the floor, in `panes` fixed and sliding panels.
    void GlazedOpening(const Facade& f, double uCentre, double width, double height, int panes,
                       std::vector<Opening>& openings) {
        const Opening o{uCentre - width / 2, uCentre + width / 2, kPlinthTop, kPlinthTop + height};
        openings.push_back(o);
        Surround(f, o, false);
        Casements(f, o, panes, true);
        Threshold(f, o);
    }

    void Shrub(Vec3 base, double size, uint32_t seed);

private:
    HouseModel& model_;
};

void Builder::Shrub(Vec3 base, double size, uint32_t seed) {
    // A few overlapping balls, the largest in the middle.
    const double s = size;
    const struct { double x, y, z, r; } balls[] = {
        {0, 0.55, 0, 0.62}, {0.45, 0.42, 0.1, 0.45}, {-0.42, 0.4, -0.05, 0.47},
        {0.1, 0.75, -0.25, 0.4}, {-0.15, 0.38, 0.4, 0.42},
    };
    const double turn = seed * 1.7;
    for (const auto& b : balls) {
        const double x = b.x * std::cos(turn) - b.z * std::sin(turn);
        const double z = b.x * std::sin(turn) + b.z * std::cos(turn);
        Add(Primitive::Sphere({base.x + x * s, base.y + b.y * s, base.z + z * s}, b.r * s,
                              Look(kNoChannel, Material::Shrub)),
            false);
    }
}

void BuildWallsAndOpenings(Builder& b) {
    const double sill = kPlinthTop + 0.85;
    // Front: three windows, the door onto the terrace and a window beside it.
    {
        const Facade f{Facade::Front, 0, kLength};
        std::vector<Opening> openings;
        for (double u : {2.2, 4.7, 7.2}) b.Window(f, u, sill, 1.2, 1.4, 2, openings);
        b.Door(f, 10.5, openings);
        b.Window(f, 12.5, sill, 1.2, 1.4, 2, openings);
        b.Wall(f, openings);
    }
    // Back: a window at each end and the large glazed opening onto the deck.
    {
        const Facade f{Facade::Back, 0, kLength};
        std::vector<Opening> openings;
        b.GlazedOpening(f, 5.2, 3.6, 2.3, 3, openings);
        b.Window(f, 10.0, sill, 1.2, 1.4, 2, openings);
        b.Window(f, 12.4, sill, 1.2, 1.4, 2, openings);
        b.Wall(f, openings);
    }
    // Gables: two windows on the left, which both views show; the right one is plain.
    {
        const Facade f{Facade::Left, kWallThickness, kDepth - kWallThickness};
        std::vector<Opening> openings;
        b.Window(f, 3.1, sill, 1.2, 1.4, 2, openings);
        b.Window(f, 6.9, sill, 1.2, 1.4, 2, openings);
        b.Wall(f, openings);
    }
    b.Wall({Facade::Right, kWallThickness, kDepth - kWallThickness}, {});
}

void BuildRoof(Builder& b) {
    using P = Primitive::Point2;
    const Surface roof = Look(kRoof, Material::RoofTiles);
    const double x0 = -kVerge, x1 = kLength + kVerge;
    const double ze = -kEaves, zb = kDepth + kEaves;
    const double t = kRoofThickness;
    b.Add(Primitive::ExtrudeAlongX({{ze, FrontUnderside(ze)}, {kRidgeZ, FrontUnderside(kRidgeZ)},
                                    {kRidgeZ, FrontUnderside(kRidgeZ) + t}, {ze, FrontUnderside(ze) + t}},
                                   x0, x1, roof));
    b.Add(Primitive::ExtrudeAlongX({{kRidgeZ, BackUnderside(kRidgeZ)}, {zb, BackUnderside(zb)},
                                    {zb, BackUnderside(zb) + t}, {kRidgeZ, BackUnderside(kRidgeZ) + t}},
                                   x0, x1, roof));

    // Gable triangles (wall) under the roof, clad in vertical boards.
    const double ridgeUnder = FrontUnderside(kRidgeZ);
    const std::vector<P> gable{{0, kWallTop}, {kDepth, kWallTop}, {kRidgeZ, ridgeUnder}};
    b.Add(Primitive::ExtrudeAlongX(gable, 0, kWallThickness, Look(kWalls, Material::Plaster)));
    b.Add(Primitive::ExtrudeAlongX(gable, kLength - kWallThickness, kLength, Look(kWalls, Material::Plaster)));
    b.Add(Primitive::ExtrudeAlongX(gable, -0.03, 0, Look(kWood, Material::BoardsVertical)));
    b.Add(Primitive::ExtrudeAlongX(gable, kLength, kLength + 0.03, Look(kWood, Material::BoardsVertical)));

    // Fascia boards on the eaves, gutters hanging from them.
    const Surface timber = Look(kWood, Material::Timber);
    const Surface metal = Look(kSheetMetal, Material::Metal);
    const double fasciaLow = FrontUnderside(ze) - 0.03, fasciaHigh = FrontUnderside(ze) + t + 0.02;
    b.Box({x0, fasciaLow, ze - 0.03}, {x1, fasciaHigh, ze}, timber);
    b.Box({x0, fasciaLow, zb}, {x1, fasciaHigh, zb + 0.03}, timber);
    const double g1 = FrontUnderside(ze) + 0.03, g0 = g1 - 0.13;
    auto gutter = [&](double zLo, double zHi) {
        // Profile across the gutter, its bottom edges chamfered.
        b.Add(Primitive::ExtrudeAlongX({{zLo + 0.02, g0}, {zHi - 0.02, g0}, {zHi, g0 + 0.04},
                                        {zHi, g1}, {zLo, g1}, {zLo, g0 + 0.04}},
                                       x0 + 0.05, x1 - 0.05, metal));
    };
    gutter(ze - 0.16, ze - 0.03);
    gutter(zb + 0.03, zb + 0.16);

    // Downpipes at the corners: a swan neck from the gutter to the wall, then straight down.
    auto downpipe = [&](double x, double sign, double face, double gutterFace) {
        const double zWall = face + sign * 0.06, zGutter = gutterFace + sign * 0.065;
        const double yTop = g0 + 0.02, yBottom = g0 - 0.4;
        b.Add(Primitive::ExtrudeAlongX(
            {{zWall - 0.04, yBottom}, {zWall + 0.04, yBottom}, {zGutter + 0.04, yTop}, {zGutter - 0.04, yTop}},
            x - 0.04, x + 0.04, metal));
        b.Box({x - 0.04, 0.02, zWall - 0.04}, {x + 0.04, yBottom + 0.03, zWall + 0.04}, metal);
    };
    downpipe(0.35, -1, 0, ze - 0.03);
    downpipe(kLength - 0.35, -1, 0, ze - 0.03);
    downpipe(0.35, +1, kDepth, zb + 0.03);
    downpipe(kLength - 0.35, +1, kDepth, zb + 0.03);

    // Ridge cap and the chimney with its cap and flashing, all where the
    // slopes meet. A "cover" lies up to `lift` above both slopes.
    const double topFront = kWallTop + t;  // front top surface: y = topFront + z * pitch
    const double n = std::sqrt(1 + kPitch * kPitch);
    auto cover = [&](double xa, double xb, double za, double zb2, double yLow, double lift, Surface look) {
        b.Add(Primitive::Convex({{{-1, 0, 0}, -xa}, {{1, 0, 0}, xb}, {{0, 0, -1}, -za}, {{0, 0, 1}, zb2},
                                 {{0, -1, 0}, -yLow},
                                 {{0, 1 / n, -kPitch / n}, (topFront + lift) / n},
                                 {{0, 1 / n, kPitch / n}, (topFront + kDepth * kPitch + lift) / n}},
                                look));
    };
    const double ridgeTop = topFront + kRidgeZ * kPitch;
    cover(x0 - 0.02, x1 + 0.02, kRidgeZ - 0.15, kRidgeZ + 0.15, ridgeTop - 0.3, 0.05, metal);

    const double cx = kLength / 3, chimneyTop = ridgeTop + 1.2;
    const Surface chimney = Look(kChimney, Material::Brick);
    b.Box({cx - 0.35, ridgeTop - 1.5, kRidgeZ - 0.35}, {cx + 0.35, chimneyTop, kRidgeZ + 0.35}, chimney);
    b.Box({cx - 0.4, chimneyTop, kRidgeZ - 0.4}, {cx + 0.4, chimneyTop + 0.08, kRidgeZ + 0.4},
          Look(kChimney, Material::Plain));
    cover(cx - 0.4, cx + 0.4, kRidgeZ - 0.4, kRidgeZ + 0.4, ridgeTop - 1.5, 0.12, metal);
}

void BuildPlinth(Builder& b) {
    b.Box({kPlinthInset, 0, kPlinthInset}, {kLength - kPlinthInset, kPlinthTop, kDepth - kPlinthInset},
          Look(kPlinth, Material::Plinth));
    // A strip of slabs round the house where the terrace and deck leave room.
    const Surface paving = Look(kPaving, Material::Paving);
    constexpr double w = 0.5, top = 0.03;
    b.Box({-w, 0, -w}, {9.4, top, kPlinthInset}, paving);
    b.Box({13.4, 0, -w}, {kLength + w, top, kPlinthInset}, paving);
    b.Box({-w, 0, kPlinthInset}, {kPlinthInset, top, kDepth - kPlinthInset}, paving);
    b.Box({kLength - kPlinthInset, 0, kPlinthInset}, {kLength + w, top, kDepth - kPlinthInset}, paving);
    b.Box({-w, 0, kDepth - kPlinthInset}, {2.6, top, kDepth + w}, paving);
    b.Box({7.8, 0, kDepth - kPlinthInset}, {kLength + w, top, kDepth + w}, paving);
}

// The covered terrace on the front: a paved platform with a step, a timber
// pergola over it and a path from the step out of the picture.
void BuildTerrace(Builder& b) {
    const Surface paving = Look(kPaving, Material::Paving);
    const Surface timber = Look(kWood, Material::Timber);
    constexpr double x0 = 9.4, x1 = 13.4, zFront = -3.0, top = 0.3;
    b.Box({x0, 0, zFront}, {x1, top, kPlinthInset}, paving);
    b.Box({9.9, 0, zFront - 0.35}, {11.1, 0.15, zFront}, paving);
    // Straight out towards the front: far enough to leave the front view,
    // and the back view never sees it past the house.
    b.Box({9.9, 0, -40}, {11.1, 0.03, zFront - 0.35}, paving, false);

    constexpr double beamLow = 2.5, beamHigh = 2.7, rafterHigh = 2.84;
    for (double x : {x0 + 0.1, x1 - 0.1}) {
        b.Box({x - 0.075, top, zFront + 0.025}, {x + 0.075, beamLow, zFront + 0.175}, timber);
        b.Box({x - 0.06, beamLow, zFront + 0.03}, {x + 0.06, beamHigh, 0}, timber);
    }
    b.Box({x0 - 0.15, beamLow, zFront + 0.03}, {x1 + 0.2, beamHigh, zFront + 0.17}, timber);
    b.Box({x0 - 0.1, beamHigh - 0.14, -0.1}, {x1 + 0.1, beamHigh, 0}, timber);
    for (double x = x0 + 0.05; x < x1 + 0.1; x += 0.5)
        b.Box({x - 0.03, beamHigh, zFront - 0.15}, {x + 0.03, rafterHigh, 0}, timber);
}

// The deck on the back in front of the glazed opening, with a step and a path.
void BuildDeck(Builder& b) {
    const Surface deck = Look(kWood, Material::Deck);
    constexpr double x0 = 2.6, x1 = 7.8, zBack = kDepth + 3.0;
    b.Box({x0, 0, kDepth - kPlinthInset}, {x1, 0.35, zBack}, deck);
    b.Box({4.4, 0, zBack}, {6.0, 0.17, zBack + 0.35}, deck);
    // Out of the back view on its left; ending where the house still hides
    // it from the front view.
    b.Box({4.6, 0, zBack + 0.35}, {5.8, 0.03, 27}, Look(kPaving, Material::Paving), false);
}

void BuildPlanting(Builder& b) {
    b.Shrub({0.9, 0, -1.0}, 1.25, 1);
    b.Shrub({5.95, 0, -0.75}, 0.8, 2);
    b.Shrub({-1.0, 0, 5.0}, 0.95, 3);
    b.Shrub({8.75, 0, 10.8}, 0.85, 4);
    b.Shrub({13.3, 0, 11.0}, 1.0, 5);
}

}  // namespace

HouseModel BuildHouse() {
    HouseModel model;
    model.centre = {kLength / 2, 0, kDepth / 2};
    Builder b(model);
    BuildPlinth(b);
    BuildWallsAndOpenings(b);
    BuildRoof(b);
    BuildTerrace(b);
    BuildDeck(b);
    BuildPlanting(b);
    model.scene.Build();
    return model;
}

}  // namespace house
