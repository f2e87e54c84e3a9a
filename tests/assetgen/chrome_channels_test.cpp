// The recolouring control over the built house views: the channel it picks
// at the centre of each building element is the channel the renderer's
// centre ray hits there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "built_assets.h"
#include "element_points.h"
#include "effects/chrome.h"
#include "pixel/bitmap.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "resources/loader.h"
#include "resources/storage.h"
#include "tools/assetgen/house/camera.h"
#include "tools/assetgen/house/renderer.h"

namespace {

// The parameter is the frame number, instantiated below with 1 and 2.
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
    // The frame is chosen after Load, and both Picture and ChannelAt then answer for that frame.
    chrome.SetFrame(frame);
    ASSERT_NE(chrome.Picture(), nullptr);
    ASSERT_EQ(chrome.Picture()->Width(), 600);
    ASSERT_EQ(chrome.ChannelCount(), house::kChannelCount);

    const house::HouseRenderer renderer(frame);
    std::array<int, house::kChannelCount> checked{};
    int compared = 0;
    // Points are taken from each element, but the expected value is the renderer's channel at that
    // pixel's centre, not the element's own channel, because another element may cover the point
    // in this view.
    for (const house::Primitive& element : renderer.Model().scene.Primitives()) {
        // Elements with a negative channel carry no recolouring channel and give no points.
        if (element.Look().channel < 0) continue;
        for (const house::Vec3& point : element_points::PointsOf(element)) {
            double fx, fy;
            renderer.View().camera.Project(point, fx, fy);
            // Points projecting outside the 600 by 470 view are skipped.
            if (!(fx >= 0 && fy >= 0 && fx < 600 && fy < 470)) continue;
            const int x = static_cast<int>(fx), y = static_cast<int>(fy);
            const int expected = renderer.ChannelAtCentre(x, y);
            // Pixels where UniformAround does not hold for the expected channel are skipped, and
            // only the rest count as compared.
            if (!element_points::UniformAround(renderer, x, y, expected)) continue;
            ++compared;
            EXPECT_EQ(chrome.ChannelAt(x, y), expected) << "near an element of channel " << element.Look().channel
                                                       << " at " << x << "," << y;
            // A negative expected value still counts as compared but belongs to no channel's
            // tally.
            if (expected >= 0) ++checked[static_cast<size_t>(expected)];
        }
    }
    EXPECT_GT(compared, 0);
    // Each channel must be checked at least once in this frame.
    for (int c = 0; c < house::kChannelCount; ++c) EXPECT_GT(checked[static_cast<size_t>(c)], 0) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(FrontAndBack, ChromeChannels, ::testing::Values(1, 2));

}  // namespace
