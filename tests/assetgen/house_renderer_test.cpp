// The house renderer's channel masks and its channel query, on small renders
// of both views and of turntable frames a quarter turn apart; the
// turntable's sun on every frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "tools/assetgen/house/renderer.h"
#include "tools/assetgen/image_encode.h"

namespace {

using house::HouseRenderer;
using house::kChannelCount;

constexpr int kWidth = 300, kHeight = 235;

// A view (frame 1 or 2) or a turntable frame (1..36).
struct Shot {
    bool turntable = false;
    int frame = 1;
};

std::ostream& operator<<(std::ostream& out, const Shot& shot) {
    return out << (shot.turntable ? "turntable frame " : "view ") << shot.frame;
}

std::unique_ptr<HouseRenderer> RendererFor(const Shot& shot) {
    if (!shot.turntable) return std::make_unique<HouseRenderer>(shot.frame);
    auto model = std::make_shared<const house::HouseModel>(house::BuildHouse());
    const house::ViewSetup view = house::MakeTurntableView(*model, shot.frame);
    return std::make_unique<HouseRenderer>(std::move(model), view);
}

struct Rendered {
    Shot shot;
    std::unique_ptr<HouseRenderer> renderer;
    house::ViewImage view;
    assetgen::Raster masks;
};

// A small render, sampled as house-render samples the shot: in full for a
// view, adaptively for a turntable frame. The masks do not need sky light.
Rendered Render(const Shot& shot) {
    Rendered r;
    r.shot = shot;
    r.renderer = RendererFor(shot);
    house::RenderSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.samplesPerSide = 3;
    settings.skyRaysPerSample = 0;
    settings.adaptive = shot.turntable;
    r.view = r.renderer->Render(settings);
    r.masks = house::ToMaskStack(r.view);
    return r;
}

int MaskAt(const assetgen::Raster& masks, int channel, int x, int y) {
    const int h = masks.height / kChannelCount;
    return masks.Row(channel * h + y)[x];
}

void CheckMasksNeverSumAbove255AtFullAndMiniSize(const Rendered& r) {
    const assetgen::Raster mini = house::ToMaskStack(house::Reduce(r.view, 72, 55));
    for (const assetgen::Raster* masks : {&r.masks, &mini}) {
        const int w = masks->width, h = masks->height / kChannelCount;
        ASSERT_EQ(masks->height, h * kChannelCount);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int c = 0; c < kChannelCount; ++c) sum += MaskAt(*masks, c, x, y);
                worst = std::max(worst, sum);
            }
        EXPECT_LE(worst, 255) << "at " << w << "x" << h;
        EXPECT_EQ(worst, 255) << "some pixel should lie wholly inside an element";
    }
}

// Where each channel can be at all: the picture rectangles that hold each of
// its elements, a pixel wider on each side. An element is convex, so the part
// of it in front of the camera lies within its corners there and the points
// where the lines between its corners cross the near plane.
struct Area {
    double x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x + 1 > x0 && x < x1 && y + 1 > y0 && y < y1; }
};

std::array<std::vector<Area>, kChannelCount> ChannelAreas(const HouseRenderer& renderer) {
    std::array<std::vector<Area>, kChannelCount> areas;
    const house::Camera& camera = renderer.View().camera;
    const double sx = kWidth / house::kFrameWidth, sy = kHeight / house::kFrameHeight, nearPlane = 0.05;
    for (const house::Primitive& element : renderer.Model().scene.Primitives()) {
        const int c = element.Look().channel;
        if (c < 0) continue;
        Area a{1e9, 1e9, -1e9, -1e9};
        auto add = [&](house::Vec3 p) {
            double fx, fy;
            camera.Project(p, fx, fy);
            a = {std::min(a.x0, fx * sx - 1), std::min(a.y0, fy * sy - 1), std::max(a.x1, fx * sx + 1),
                 std::max(a.y1, fy * sy + 1)};
        };
        const auto& corners = element.Corners();
        auto depth = [&](house::Vec3 p) { return house::Dot(p - camera.eye, camera.forward); };
        for (size_t i = 0; i < corners.size(); ++i) {
            const double di = depth(corners[i]);
            if (di >= nearPlane) add(corners[i]);
            for (size_t j = i + 1; j < corners.size(); ++j) {
                const double dj = depth(corners[j]);
                if ((di < nearPlane) != (dj < nearPlane))
                    add(corners[i] + (corners[j] - corners[i]) * ((nearPlane - di) / (dj - di)));
            }
        }
        areas[c].push_back(a);
    }
    return areas;
}

// A pixel whose corners, edge midpoints and centre (single rays on a
// half-pixel grid) all hit one channel lies inside that element: its mask is
// 255 there. A pixel outside every projected element of a channel is 0 in
// that channel: no bleeding, and glass, lawn and sky belong to no channel.
void CheckMasksAreFullInsideElementsAndEmptyAwayFromThem(const Rendered& r) {
    const int pw = 2 * kWidth + 1, ph = 2 * kHeight + 1;
    std::vector<int> probes(static_cast<size_t>(pw) * ph);
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i)
            probes[static_cast<size_t>(j) * pw + i] =
                r.renderer->ChannelAt(i * 0.5 * house::kFrameWidth / kWidth, j * 0.5 * house::kFrameHeight / kHeight);
    const auto areas = ChannelAreas(*r.renderer);
    std::array<int, kChannelCount> interior{}, wrongInside{}, away{}, wrongAway{};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int centre = probes[static_cast<size_t>(2 * y + 1) * pw + 2 * x + 1];
            bool inside = centre >= 0;
            for (int j = 2 * y; j <= 2 * y + 2 && inside; ++j)
                for (int i = 2 * x; i <= 2 * x + 2 && inside; ++i) inside = probes[static_cast<size_t>(j) * pw + i] == centre;
            if (inside) {
                ++interior[centre];
                if (MaskAt(r.masks, centre, x, y) != 255) ++wrongInside[centre];
            }
            for (int c = 0; c < kChannelCount; ++c) {
                bool possible = false;
                for (const Area& a : areas[c]) possible = possible || a.Holds(x, y);
                if (possible) continue;
                ++away[c];
                if (MaskAt(r.masks, c, x, y) != 0) ++wrongAway[c];
            }
        }
    for (int c = 0; c < kChannelCount; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        EXPECT_EQ(wrongInside[c], 0);
        EXPECT_EQ(wrongAway[c], 0);
        // Every channel is in both views and the turntable's quarters,
        // large enough to have an inside, and leaves most of the picture alone.
        EXPECT_GT(interior[c], 0);
        EXPECT_GT(away[c], kWidth * kHeight / 3);
    }
}

// The channel query agrees with the masks: the centre ray is one of the
// samples, so a full mask means the centre hits that channel, and a centre
// hit means the mask is not empty.
void CheckCentreQueryAgreesWithTheMasks(const Rendered& r) {
    int disagreements = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int centre = r.renderer->ChannelAtCentre(x, y, kWidth, kHeight);
            for (int c = 0; c < kChannelCount; ++c) {
                const int m = MaskAt(r.masks, c, x, y);
                if ((m == 255 && centre != c) || (centre == c && m == 0)) ++disagreements;
            }
        }
    EXPECT_EQ(disagreements, 0);
    EXPECT_EQ(r.renderer->ChannelAtCentre(-1, 0, kWidth, kHeight), house::kNoChannel);
    EXPECT_EQ(r.renderer->ChannelAtCentre(0, kHeight, kWidth, kHeight), house::kNoChannel);
}

// The controls over the picture need calm ground behind them: sky behind the
// channel buttons at the top right, lawn behind the small view at the bottom
// left of the views; no channel there at all. (The turntable's step and play
// buttons at the bottom centre may have the front path pass beneath.)
void CheckControlsLieOverSkyAndLawn(const Rendered& r) {
    const double sx = static_cast<double>(kWidth) / house::kFrameWidth;
    const double sy = static_cast<double>(kHeight) / house::kFrameHeight;
    struct Control { int x0, y0, x1, y1; };
    std::vector<Control> controls{{541, 2, 598, 131}};
    if (!r.shot.turntable) controls.push_back({2, 399, 76, 468});
    for (Control a : controls) {
        int covered = 0;
        for (int y = static_cast<int>(a.y0 * sy); y <= static_cast<int>(a.y1 * sy); ++y)
            for (int x = static_cast<int>(a.x0 * sx); x <= static_cast<int>(a.x1 * sx); ++x)
                for (int c = 0; c < kChannelCount; ++c) covered += MaskAt(r.masks, c, x, y) != 0;
        EXPECT_EQ(covered, 0) << "control at " << a.x0 << "," << a.y0;
    }
}

class HouseShots : public ::testing::TestWithParam<Shot> {};

TEST_P(HouseShots, MasksAndChannelQuery) {
    const Rendered r = Render(GetParam());
    {
        SCOPED_TRACE("masks never sum above 255");
        CheckMasksNeverSumAbove255AtFullAndMiniSize(r);
    }
    {
        SCOPED_TRACE("masks full inside elements, empty away from them");
        CheckMasksAreFullInsideElementsAndEmptyAwayFromThem(r);
    }
    {
        SCOPED_TRACE("centre query agrees with the masks");
        CheckCentreQueryAgreesWithTheMasks(r);
    }
    {
        SCOPED_TRACE("controls lie over sky and lawn");
        CheckControlsLieOverSkyAndLawn(r);
    }
}

INSTANTIATE_TEST_SUITE_P(ViewsAndTurntable, HouseShots,
                         ::testing::Values(Shot{false, 1}, Shot{false, 2}, Shot{true, 1}, Shot{true, 10},
                                           Shot{true, 19}, Shot{true, 28}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return (info.param.turntable ? "Turntable" : "View") + std::to_string(info.param.frame);
                         });

// Two renders give the same bytes, whatever the number of threads, sampled
// in full or adaptively.
TEST(HouseRender, IsDeterministic) {
    for (const bool adaptive : {false, true}) {
        SCOPED_TRACE(adaptive ? "adaptive" : "full");
        house::RenderSettings settings;
        settings.width = 60;
        settings.height = 47;
        settings.samplesPerSide = adaptive ? 3 : 2;
        settings.adaptive = adaptive;
        const HouseRenderer renderer(1);
        settings.threads = 1;
        const house::ViewImage a = renderer.Render(settings);
        settings.threads = 3;
        const house::ViewImage b = renderer.Render(settings);
        EXPECT_EQ(assetgen::EncodeJpeg(house::ToPicture(a), 95), assetgen::EncodeJpeg(house::ToPicture(b), 95));
        EXPECT_EQ(assetgen::EncodeJpeg(house::ToMaskStack(a), 100), assetgen::EncodeJpeg(house::ToMaskStack(b), 100));
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.coverage, b.coverage);
    }
}

// Adaptive sampling leaves flat areas to the probes and samples edges in
// full: it must give nearly the full render's picture and masks.
TEST(HouseRender, AdaptiveSamplingKeepsTheFullRendersPicture) {
    house::RenderSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    const HouseRenderer renderer(1);
    const house::ViewImage full = renderer.Render(settings);
    settings.adaptive = true;
    const house::ViewImage adaptive = renderer.Render(settings);
    double colourError = 0, coverageError = 0;
    for (size_t i = 0; i < full.colour.size(); ++i) colourError += std::abs(full.colour[i] - adaptive.colour[i]);
    for (size_t i = 0; i < full.coverage.size(); ++i) coverageError += std::abs(full.coverage[i] - adaptive.coverage[i]);
    const double pixels = static_cast<double>(settings.width) * settings.height;
    EXPECT_LT(colourError / (3 * pixels), 1.0) << "mean difference per colour component, of 255";
    EXPECT_LT(255 * coverageError / pixels, 1.0) << "mean difference of the nine masks per pixel, of 255";
}

// The sun stands still while the camera goes round, and each frame has the
// house partly in its light: every frame a share of the house's pixels, and
// all but the few that look at the shaded gable's end a good part. A sun
// behind the house, or one too low to reach the roof's back slope, leaves
// half the turn in shade.
TEST(HouseRender, TheTurntableSunReachesTheHouseInEveryFrame) {
    constexpr int kStep = 4;  // every fourth pixel of the 600 x 470 frame
    const auto model = std::make_shared<const house::HouseModel>(house::BuildHouse());
    const house::Vec3 sun = house::MakeTurntableView(*model, 1).sun;
    int wellLit = 0;
    for (int frame = 1; frame <= house::kTurntableFrameCount; ++frame) {
        const house::ViewSetup view = house::MakeTurntableView(*model, frame);
        EXPECT_TRUE(view.sun.x == sun.x && view.sun.y == sun.y && view.sun.z == sun.z) << "frame " << frame;
        int building = 0, sunlit = 0;
        for (int y = kStep / 2; y < 470; y += kStep)
            for (int x = kStep / 2; x < 600; x += kStep) {
                house::Hit hit;
                if (!model->scene.Trace(view.camera.Through(x, y), 0, 1e9, hit) || hit.surface.channel < 0) continue;
                ++building;
                const double facing = house::Dot(hit.normal, view.sun);
                sunlit += facing > 0.2 && !model->scene.Occluded({hit.point + hit.normal * 1e-4, view.sun}, 0, 1e9);
            }
        const double share = static_cast<double>(sunlit) / building;
        EXPECT_GT(share, 0.01) << "frame " << frame;
        wellLit += share > 0.2;
    }
    EXPECT_GE(wellLit, house::kTurntableFrameCount - 6);
}

}  // namespace
