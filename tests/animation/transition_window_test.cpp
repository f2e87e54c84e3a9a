// The window forms of page transitions in a window as the program builds
// it: a frame host whose page fills the window, and the page host above it
// in the middle. Whatever repaints the host's area, the host shows what its
// transition means to show there (the old page where the window form draws
// nothing), never the frame's page beneath.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/random.h"
#include "animation/transition_styles.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/pages.h"
#include "controls/transition.h"
#include "pixel/bitmap.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

// The pages use red and green only, so that any blue in the host's area
// comes from the frame (transition colours are black).
constexpr TColor kFrameColor = RGBColor(0, 0, 255);
constexpr TColor kOldColor = RGBColor(200, 0, 0);
constexpr TColor kNewColor = RGBColor(0, 200, 0);
constexpr int kWidth = 40, kHeight = 30;
constexpr TiRect kHostArea{8, 6, 24, 16};

// Bytes of a window area, row by row, blue green red.
using Pixels = std::vector<uint8_t>;

Pixels AreaPixels(const TiBitmap24& picture, const TiRect& area) {
    Pixels pixels;
    for (int y = area.Y; y < area.Bottom(); ++y) {
        for (int x = area.X; x < area.Right(); ++x) {
            const uint8_t* p = picture.PixelAddress(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    }
    return pixels;
}

Pixels Filled(const TiRect& area, TColor color) {
    TiBitmap24 picture;
    picture.SetSize(area.Width, area.Height);
    picture.FillRect(picture.Bounds(), color);
    return AreaPixels(picture, picture.Bounds());
}

bool FrameShows(const Pixels& pixels) {
    for (size_t i = 0; i < pixels.size(); i += 3) {
        if (pixels[i] != 0) return true;
    }
    return false;
}

// The window: a shown form with the page host (an old and a new page, the
// old one shown) and, when asked, the frame host under it.
class Scene {
public:
    explicit Scene(bool with_frame) {
        form_.SetBounds(0, 0, kWidth, kHeight);
        director_ = new TiDirector(&form_);
        if (with_frame) {
            frame_host_ = new TiPages(&form_);
            frame_host_->SetBounds(0, 0, kWidth, kHeight);
            frame_host_->SetParent(&form_);
            Page(frame_host_, kFrameColor);
        }
        host_ = new TiPages(&form_);
        host_->SetBounds(kHostArea.X, kHostArea.Y, kHostArea.Width, kHostArea.Height);
        host_->SetParent(&form_);
        host_->SetDirector(director_);
        TiPage* old_page = Page(host_, kOldColor);
        new_page_ = Page(host_, kNewColor);
        host_->SetStartPage(old_page);
        form_.Show();
    }

    // Starts both hosts (the page host with its start transition).
    void Start() {
        if (frame_host_) frame_host_->Start();
        host_->Start();
        form_.UpdateWindow();
    }

    // Repaints an area of the window as the loop does once its queue is
    // empty; returns the host's pixels.
    Pixels Repaint(const TiRect& area = kHostArea) {
        form_.InvalidateWindowArea(area);
        form_.UpdateWindow();
        return AreaPixels(Picture(), kHostArea);
    }
    const TiBitmap24& Picture() const { return *form_.Picture()->Surface(); }

    TiPages& Host() { return *host_; }
    TiPage& NewPage() { return *new_page_; }
    TiDirector& Director() { return *director_; }

private:
    TiPage* Page(TiPages* host, TColor color) {
        auto* page = new TiPage(&form_);
        page->SetParent(host);  // as a declaration places it: parent first
        page->SetColor(color);
        return page;
    }

    TiForm form_;
    TiDirector* director_;  // the controls are owned by the form
    TiPages* frame_host_ = nullptr;
    TiPages* host_;
    TiPage* new_page_;
};

struct Style {
    TiTransitionStyle style;
    TiDirection direction;
    const char* name;
    // The window form leaves the old page whole until the new one is shown.
    bool keeps_old_page;
};

const Style kStyles[] = {
    {tsNone, idLeft, "none", true},
    {tsPush, idLeft, "push", false},
    {tsEject, idLeft, "eject from the left", false},
    {tsEject, idBottom, "eject from the bottom", false},
    {tsHide, idTop, "hide", false},
    {tsCover, idRight, "cover", false},
    {tsCoverTwice, idLeft, "cover twice", true},
    {tsLines, idLeft, "lines from the left", false},
    {tsLines, idBottom, "lines from the bottom", false},
    {tsAlpha, idLeft, "alpha", false},
    {tsColor, idLeft, "color", false},
    {tsTile, idLeft, "tile", false},
    {tsTileSmooth, idTop, "tile smooth", false},
};

class TransitionWindowForms : public ::testing::Test {
protected:
    TransitionWindowForms() : app_(std::make_unique<platform::HeadlessBackend>()) { InstallTransitionStyles(); }

    // Changes pages with the style, repainting the host's area at every
    // step (twice: a repaint must not change what a step shows); returns
    // the host's pixels at each step and after the end.
    std::vector<Pixels> Run(Scene& scene, const Style& s) {
        RandomSeed(7);  // the same tile order in every run
        TiTransitionProperty& t = scene.NewPage().Transition();
        t.Style = s.style;
        t.Direction = s.direction;
        t.Steps = 6;
        t.Size = 4;
        t.Color = clBlack;
        scene.Host().ShowPage(&scene.NewPage());
        std::vector<Pixels> shots;
        for (int tick = 0; scene.Host().Running() && tick < 50; ++tick) {
            shots.push_back(scene.Repaint());
            EXPECT_TRUE(scene.Repaint() == shots.back()) << s.name << ", tick " << tick << ": a second repaint differs";
            scene.Director().DoTick();
        }
        EXPECT_FALSE(scene.Host().Running()) << s.name;
        shots.push_back(scene.Repaint());
        return shots;
    }

    platform::Application app_;
};

TEST_F(TransitionWindowForms, TheHostShowsItsTransitionAndNeverTheFrameBeneath) {
    const Pixels old_page = Filled(kHostArea, kOldColor);
    const Pixels new_page = Filled(kHostArea, kNewColor);
    for (const Style& s : kStyles) {
        SCOPED_TRACE(s.name);
        // What the transition shows with nothing beneath the host.
        std::vector<Pixels> alone;
        {
            Scene scene(false);
            scene.Start();
            alone = Run(scene, s);
        }
        Scene scene(true);
        scene.Start();
        ASSERT_TRUE(scene.Repaint() == old_page);
        const std::vector<Pixels> framed = Run(scene, s);
        ASSERT_EQ(framed.size(), alone.size());
        bool changed = false;
        for (size_t i = 0; i + 1 < framed.size(); ++i) {
            EXPECT_FALSE(FrameShows(framed[i])) << "step " << i;
            EXPECT_TRUE(framed[i] == alone[i]) << "step " << i << " differs from the host alone";
            if (s.keeps_old_page) {
                EXPECT_TRUE(framed[i] == old_page) << "step " << i << " lost the old page";
            }
            changed |= framed[i] != old_page;
        }
        EXPECT_EQ(changed, !s.keeps_old_page);
        EXPECT_TRUE(framed.back() == new_page) << "the new page is not shown at the end";
        // The frame still paints its own part around the host.
        scene.Repaint(MakeRect(0, 0, kWidth, kHeight));
        TiBitmap24 expected;
        expected.SetSize(kWidth, kHeight);
        expected.FillRect(expected.Bounds(), kFrameColor);
        expected.FillRect(kHostArea, kNewColor);
        EXPECT_TRUE(AreaPixels(scene.Picture(), expected.Bounds()) == AreaPixels(expected, expected.Bounds()))
            << "the window is not the frame around the new page";
    }
}

// A start transition without a picture of the screen has no old page: the
// alpha window form fades the page in over what the window shows beneath
// the host, so there the frame is painted first, at every repaint afresh.
TEST_F(TransitionWindowForms, AStartFadeWithoutAnOldPictureBlendsOverTheFrame) {
    Scene scene(true);
    scene.Host().StartTransition().Style = tsAlpha;
    scene.Host().StartTransition().Steps = 4;
    scene.Start();
    ASSERT_TRUE(scene.Host().Running());
    TiBitmap24 page;
    page.SetSize(kHostArea.Width, kHostArea.Height);
    page.FillRect(page.Bounds(), kOldColor);
    for (int tick = 0; scene.Host().Running() && tick < 20; ++tick) {
        const int step = scene.Host().RunningTransition()->Step();
        TiBitmap24 expected;
        expected.SetSize(kHostArea.Width, kHostArea.Height);
        expected.FillRect(expected.Bounds(), kFrameColor);
        expected.DrawAlpha(page, static_cast<uint8_t>(255 - step * 255 / 4), 0, 0);
        const Pixels shown = scene.Repaint();
        EXPECT_TRUE(shown == AreaPixels(expected, expected.Bounds())) << "step " << step << ": no blend over the frame";
        EXPECT_TRUE(scene.Repaint() == shown) << "step " << step << ": the fade took its own last picture as the frame";
        EXPECT_EQ(FrameShows(shown), step < 4) << "step " << step;
        scene.Director().DoTick();
    }
    ASSERT_FALSE(scene.Host().Running());
    EXPECT_TRUE(scene.Repaint() == Filled(kHostArea, kOldColor)) << "the page is not shown at the end";
}

}  // namespace
