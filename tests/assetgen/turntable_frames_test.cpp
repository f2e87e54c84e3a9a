// The built turntable as the program reads it: the recolouring control with
// the rotation's file patterns and frame count finds every frame on disk,
// and at element centres picks the channel the renderer's own ray hits.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "built_assets.h"
#include "effects/chrome.h"
#include "element_points.h"
#include "pixel/bitmap.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "resources/loader.h"
#include "tools/assetgen/house/renderer.h"

namespace {

class TurntableFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (built_assets::Folder().empty()) GTEST_SKIP() << "this build carries no assets";
        // The frames lie on disk, not in an archive: the loader's fallback
        // takes them from its base folder, here the build's assets.
        loader_.SetBaseDir(built_assets::Folder());
        if (!loader_.Exists("animacja\\k01.jpg")) GTEST_SKIP() << "these assets carry no turntable";
        chrome_.SetFrameCount(house::kTurntableFrameCount);
        chrome_.SetBitmapFileName("animacja\\k#.jpg");
        chrome_.SetChannelFileName("animacja\\m#.jpg");
        chrome_.Load(&loader_);
    }

    platform::Application app_{std::make_unique<platform::HeadlessBackend>()};
    TiLoader loader_;
    TiChrome chrome_;
};

TEST_F(TurntableFrames, EveryFrameLoadsWithItsNineMasks) {
    for (int frame = house::kTurntableFrameCount; frame >= 1; --frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        chrome_.SetFrame(frame);
        ASSERT_EQ(chrome_.Frame(), frame);
        ASSERT_NE(chrome_.Picture(), nullptr);
        EXPECT_EQ(chrome_.Picture()->Width(), 600);
        EXPECT_EQ(chrome_.Picture()->Height(), 470);
        ASSERT_NE(chrome_.ChannelMasks(), nullptr);
        EXPECT_EQ(chrome_.ChannelMasks()->Height(), 470 * house::kChannelCount);
        EXPECT_EQ(chrome_.ChannelCount(), house::kChannelCount);
    }
}

// A quarter turn apart: the front, the right gable, the back, the left gable.
TEST_F(TurntableFrames, ElementCentresPickTheRenderersChannel) {
    const auto model = std::make_shared<const house::HouseModel>(house::BuildHouse());
    std::array<int, house::kChannelCount> checked{};
    for (const int frame : {1, 10, 19, 28}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        chrome_.SetFrame(frame);
        const house::HouseRenderer renderer(model, house::MakeTurntableView(*model, frame));
        const std::vector<element_points::Point> points = element_points::Uniform(renderer);
        EXPECT_GT(points.size(), 50U);
        for (const element_points::Point& p : points) {
            EXPECT_EQ(chrome_.ChannelAt(p.x, p.y), p.channel) << "at " << p.x << "," << p.y;
            if (p.channel >= 0) ++checked[static_cast<size_t>(p.channel)];
        }
    }
    for (int c = 0; c < house::kChannelCount; ++c) EXPECT_GT(checked[static_cast<size_t>(c)], 0) << "channel " << c;
}

}  // namespace
