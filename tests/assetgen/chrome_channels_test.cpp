// The recolouring control over the built house views: the channel it picks
// at the centre of each building element is the channel the renderer's
// centre ray hits there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "built_assets.h"
#include "effects/chrome.h"
#include "pixel/bitmap.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "resources/loader.h"
#include "resources/storage.h"
#include "tools/assetgen/house/camera.h"
#include "tools/assetgen/house/renderer.h"

namespace {

class ChromeChannels : public ::testing::TestWithParam<int> {};

TEST_P(ChromeChannels, ElementCentresPickTheRenderersChannel) {
    SKIP_WITHOUT_ASSETS();
    const int frame = GetParam();
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    TiStorage storage;
    storage.SetFileName(built_assets::Folder() + "/DATA3.idata");
    storage.SetOpened(true);
    TiLoader loader;
    loader.SetStorage(0, &storage);
    TiChrome chrome;
    chrome.SetFrameCount(2);
    chrome.SetBitmapFileName("i\\projekt\\widok_k#.jpg");
    chrome.SetChannelFileName("i\\projekt\\widok_m#.jpg");
    chrome.Load(&loader);
    chrome.SetFrame(frame);
    ASSERT_NE(chrome.Picture(), nullptr);
    ASSERT_EQ(chrome.Picture()->Width(), 600);
    ASSERT_EQ(chrome.ChannelCount(), house::kChannelCount);

    const house::HouseRenderer renderer(frame);
    std::array<int, house::kChannelCount> checked{};
    int compared = 0;
    // The points of an element: its centre, and the centres of its flat
    // sides facing along the axes (the centre of a long or deep element lies
    // behind something else; its front side's centre is what the camera sees).
    const auto pointsOf = [](const house::Primitive& element) {
        std::vector<house::Vec3> points{element.Centre()};
        const std::vector<house::Vec3>& corners = element.Corners();
        for (int axis = 0; axis < 3; ++axis) {
            const auto coordinate = [axis](const house::Vec3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            double low = 1e30, high = -1e30;
            for (const house::Vec3& c : corners) low = std::min(low, coordinate(c)), high = std::max(high, coordinate(c));
            for (const double side : {low, high}) {
                house::Vec3 sum{0, 0, 0};
                int count = 0;
                for (const house::Vec3& c : corners)
                    if (std::abs(coordinate(c) - side) < 1e-9) sum = sum + c, ++count;
                if (count >= 3) points.push_back(sum * (1.0 / count));
            }
        }
        return points;
    };
    // Only where the centre rays of the pixels around agree: near an
    // element's edge the answer depends on how much of a pixel it covers.
    // The neighbourhood of a point without a channel reaches two pixels
    // out, where partly covered pixels of a nearby element may add up.
    const auto uniformAround = [&](int x, int y, int channel) {
        const int r = channel >= 0 ? 1 : 2;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (renderer.ChannelAtCentre(x + dx, y + dy) != channel) return false;
        return true;
    };
    for (const house::Primitive& element : renderer.Model().scene.Primitives()) {
        if (element.Look().channel < 0) continue;
        for (const house::Vec3& point : pointsOf(element)) {
            double fx, fy;
            renderer.View().camera.Project(point, fx, fy);
            if (!(fx >= 0 && fy >= 0 && fx < 600 && fy < 470)) continue;
            const int x = static_cast<int>(fx), y = static_cast<int>(fy);
            const int expected = renderer.ChannelAtCentre(x, y);
            if (!uniformAround(x, y, expected)) continue;
            ++compared;
            EXPECT_EQ(chrome.ChannelAt(x, y), expected) << "near an element of channel " << element.Look().channel
                                                       << " at " << x << "," << y;
            if (expected >= 0) ++checked[static_cast<size_t>(expected)];
        }
    }
    EXPECT_GT(compared, 0);
    for (int c = 0; c < house::kChannelCount; ++c) EXPECT_GT(checked[static_cast<size_t>(c)], 0) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(FrontAndBack, ChromeChannels, ::testing::Values(1, 2));

}  // namespace
