// The turntable of the presentation on the headless back end: the switch
// between the views and the rotation, the animation timer, the single steps,
// recolouring, the pulse and picking on the rotation picture, and what a
// project show resets. The frames are made up (one grey each) and read from
// disk, where the program finds them beside itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "app/presentation.h"
#include "app/project_data.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_button_abstract.h"
#include "effects/effect_group.h"
#include "pixel/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "platform/timer.h"
#include "resources/loader.h"
#include "support/temp_dir.h"
#include "support/turntable_frames.h"

namespace {

using turntable::TurntableColumn;
using turntable::TurntableShade;

constexpr int kOrigin = 25;          // where iPages lies in the window
constexpr int kSlideIn = 40;         // director ticks for the groups to slide in at the start
constexpr int kSwitch = 24;          // director ticks for a mode's group to slide out or in
constexpr int kTicksPerSecond = 40;  // 25 ms each

class RotationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        frames_ = new TempDir;
        ASSERT_TRUE(turntable::WriteTurntableFrames(frames_->Path()));
    }
    static void TearDownTestSuite() {
        delete frames_;
        frames_ = nullptr;
    }

    RotationTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }
    ~RotationTest() override {
        session_.reset();
        ClearProjects();
        unsetenv("XDG_CONFIG_HOME");
    }

    // Starts the presentation from scene with its disk files under base.
    void Start(const std::string& base, const std::string& scene = SceneText()) {
        ClearProjects();
        TiForma::Options options;
        options.single_instance = false;
        auto form = std::make_unique<TiForma>(scene, kSceneFile, PresentationClasses(), options);
        form->Pages()->Loader().SetBaseDir(base);
        session_ = std::make_unique<HeadlessSession>(*backend_, std::move(form));
        session_->Ticks(kSlideIn);
        chrome_ = Find<TiChrome>("obrot_chrome");
    }
    void StartWithFrames() { Start(frames_->Path()); }
    // Starts and switches to the rotation, its group slid in.
    void StartRotating() {
        StartWithFrames();
        ClickOn("projekt_menu_obrot");
        session_->Ticks(kSwitch);
        ASSERT_EQ(session_->Form().CurrentMode(), 1);
        ASSERT_TRUE(chrome_->Enabled());
    }

    template <class T>
    T* Find(const std::string& name) {
        T* found = dynamic_cast<T*>(session_->Form().FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TiEffectButtonAbstract* Button(const std::string& name) { return Find<TiEffectButtonAbstract>(name); }
    platform::Timer& RotationTimer() { return *Find<platform::Timer>("obrot_timer"); }
    void PointAt(const std::string& name) {
        auto* control = Find<platform::Control>(name);
        session_->MoveTo(kOrigin + control->Left() + control->Width() / 2,
                         kOrigin + control->Top() + control->Height() / 2);
    }
    void ClickOn(const std::string& name) {
        PointAt(name);
        session_->Press();
        session_->Release();
    }
    // Holds a single-step button down for ms (whole director ticks).
    void Hold(const std::string& name, int ms) {
        PointAt(name);
        session_->Press();
        session_->Ticks(ms / 25);
        session_->Release();
    }
    // A point of the rotation picture, in window coordinates.
    int ScreenX(int x) const { return kOrigin + chrome_->Left() + x; }
    int ScreenY(int y) const { return kOrigin + chrome_->Top() + y; }
    int ChannelX(int c) const { return ScreenX(TurntableColumn(c)); }
    int PictureY() const { return ScreenY(chrome_->Height() / 2); }
    // The shown frame's own grey, read from its decoded picture.
    int ShownShade() const {
        const uint8_t* p = chrome_->Picture()->PixelAddress(TurntableColumn(4), 200);
        return p[1];
    }

    static TempDir* frames_;
    TempDir config_;
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<HeadlessSession> session_;
    TiChrome* chrome_ = nullptr;
};

TempDir* RotationTest::frames_ = nullptr;

TEST_F(RotationTest, TheRotationIsOfferedOnlyWhenItsFirstFrameIsOnDisk) {
    TempDir empty;
    Start(empty.Path());
    EXPECT_FALSE(Button("projekt_menu_obrot")->Enabled());
    ClickOn("projekt_menu_obrot");
    EXPECT_EQ(session_->Form().CurrentMode(), 0) << "a disabled button switches nothing";
    session_.reset();

    StartWithFrames();
    EXPECT_TRUE(Button("projekt_menu_obrot")->Enabled());
    EXPECT_TRUE(Button("projekt_menu_widok")->Pressed());
    EXPECT_FALSE(Button("projekt_menu_obrot")->Pressed());
    EXPECT_EQ(chrome_->FrameCount(), turntable::kFrames);
    EXPECT_EQ(chrome_->Frame(), 1);
    EXPECT_FALSE(chrome_->Loaded()) << "the frames are read once its group comes out";
    EXPECT_FALSE(chrome_->Enabled()) << "its group is not out";
    EXPECT_TRUE(Button("obrot_animacja_prawo")->Pressed());
    EXPECT_FALSE(RotationTimer().Enabled()) << "no turning in the views' mode";

    ClickOn("projekt_menu_obrot");
    ASSERT_NE(chrome_->Picture(), nullptr);
    EXPECT_EQ(ShownShade(), TurntableShade(1));
}

TEST_F(RotationTest, SwitchingModesMovesOnlyTheGroupsThatDiffer) {
    StartWithFrames();
    auto* views = Find<TiEffectGroup>("widok_grupa");
    auto* rotation = Find<TiEffectGroup>("obrot_grupa");
    const TiEffectGroup* shared[] = {Find<TiEffectGroup>("kanaly_grupa"), Find<TiEffectGroup>("kompozycje_grupa")};
    auto* view_picture = Find<TiChrome>("widok_chrome");
    ASSERT_TRUE(views->Visible());
    ASSERT_FALSE(rotation->Visible());

    const struct {
        const char* button;
        int mode;
        TiEffectGroup *leaves, *comes;
        TiChrome *off, *on;
    } switches[] = {
        {"projekt_menu_obrot", 1, views, rotation, view_picture, chrome_},
        {"projekt_menu_widok", 0, rotation, views, chrome_, view_picture},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.button);
        ClickOn(s.button);
        EXPECT_EQ(session_->Form().CurrentMode(), s.mode);
        EXPECT_TRUE(s.leaves->Transition().Running());
        EXPECT_EQ(s.leaves->Transition().State(), igHide);
        EXPECT_TRUE(s.comes->Transition().Running());
        EXPECT_EQ(s.comes->Transition().State(), igEject);
        for (const TiEffectGroup* group : shared) {
            EXPECT_TRUE(group->Visible()) << group->Name();
            EXPECT_FALSE(const_cast<TiEffectGroup*>(group)->Transition().Running()) << group->Name();
        }
        EXPECT_EQ(RotationTimer().Enabled(), s.mode == 1) << "the turntable turns in the rotation only";
        session_->Ticks(kSwitch);
        EXPECT_FALSE(s.leaves->Visible());
        EXPECT_TRUE(s.comes->Visible());
        EXPECT_FALSE(s.off->Enabled()) << "a hidden picture takes no pointer";
        EXPECT_TRUE(s.on->Enabled());
    }

    // The pressed mode button again: nothing moves.
    ClickOn("projekt_menu_widok");
    EXPECT_FALSE(views->Transition().Running());
    EXPECT_FALSE(rotation->Transition().Running());
}

// Each second the turntable moves one frame the way of the pressed play
// button, round past either end; stop and the views' mode hold it.
TEST_F(RotationTest, ThePlayButtonsTurnOneFrameASecondRoundEitherEnd) {
    const struct {
        const char* what;
        const char* click;  // from the rotation, stopped
        int first_frame;
        std::vector<int> each_second;
        bool timer;
    } cases[] = {
        {"right from the first frame", "obrot_animacja_prawo", 1, {36, 35, 34}, true},
        {"left", "obrot_animacja_lewo", 1, {2, 3}, true},
        {"left past the last frame", "obrot_animacja_lewo", 35, {36, 1, 2}, true},
        {"stopped", "obrot_stop", 7, {7, 7}, false},
        {"right in the views' mode", "projekt_menu_widok", 7, {7, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRotating();
        ClickOn("obrot_stop");
        EXPECT_FALSE(RotationTimer().Enabled());
        chrome_->SetFrame(c.first_frame);
        if (std::string(c.click) == "projekt_menu_widok") Button("obrot_animacja_prawo")->SetPressed(true);
        ClickOn(c.click);
        session_->MoveTo(0, 0);
        EXPECT_EQ(RotationTimer().Enabled(), c.timer);
        for (int expected : c.each_second) {
            session_->Ticks(kTicksPerSecond - 1);
            const int before = chrome_->Frame();
            session_->Ticks(1);
            EXPECT_EQ(chrome_->Frame(), expected);
            EXPECT_EQ(ShownShade(), TurntableShade(expected)) << "the frame's own picture";
            if (c.timer) {
                EXPECT_NE(before, expected) << "one step a second, not sooner";
            }
        }
        session_.reset();
    }
}

TEST_F(RotationTest, HeldSingleStepsRepeatEveryTenthOfASecondAndStopTheAnimation) {
    const struct {
        const char* button;
        int first_frame, held_ms, frame_after;
    } cases[] = {
        // One step at the press, one more each 100 ms while held.
        {"obrot_klatka_lewo", 1, 350, 5},
        {"obrot_klatka_lewo", 35, 150, 1},
        {"obrot_klatka_prawo", 2, 250, 35},
        {"obrot_klatka_prawo", 10, 50, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.first_frame));
        StartRotating();
        chrome_->SetFrame(c.first_frame);
        ASSERT_TRUE(RotationTimer().Enabled());
        Hold(c.button, c.held_ms);
        EXPECT_EQ(chrome_->Frame(), c.frame_after);
        EXPECT_TRUE(Button("obrot_stop")->Pressed());
        EXPECT_FALSE(Button("obrot_animacja_lewo")->Pressed());
        EXPECT_FALSE(Button("obrot_animacja_prawo")->Pressed());
        EXPECT_FALSE(RotationTimer().Enabled());
        session_->MoveTo(0, 0);
        session_->Ticks(2 * kTicksPerSecond);
        EXPECT_EQ(chrome_->Frame(), c.frame_after) << "the released button and the stopped animation stay";
        EXPECT_EQ(ShownShade(), TurntableShade(c.frame_after));
        session_.reset();
    }
}

// The screen shows the frame drawn with the colours of the moment.
TEST_F(RotationTest, TheRotationPictureOnScreenTakesEveryColourChange) {
    StartRotating();
    // What lies over the picture: the turntable's buttons, the channel
    // buttons and, while open, the palette with its colour's codes.
    const platform::Control* above[] = {Find<platform::Control>("obrot_panel"), Find<platform::Control>("kanaly_grupa"),
                                        Find<platform::Control>("paleta_grupa"), Find<platform::Control>("paleta_info")};
    const auto covered = [&](int x, int y) {
        x += chrome_->Left(), y += chrome_->Top();
        for (const platform::Control* c : above)
            if (c->Visible() && x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() &&
                y < c->Top() + c->Height())
                return true;
        return false;
    };
    const auto expect_screen_shows_frame = [&](const char* when) {
        SCOPED_TRACE(when);
        session_->Ticks(2);
        TiBitmap24 expected;
        expected.SetSize(chrome_->Width(), chrome_->Height());
        const auto& colours = session_->Form().Colours().CurrentColours();
        expected.DrawChrome(*chrome_->Picture(), *chrome_->ChannelMasks(), 0, 0,
                            std::vector<TColor>(colours.begin(), colours.end()));
        const std::vector<uint8_t> screen = session_->Snapshot();
        int differing = 0, compared = 0;
        for (int y = 0; y < chrome_->Height(); y += 7)
            for (int x = 0; x < chrome_->Width(); x += 7) {
                if (covered(x, y)) continue;
                const uint8_t* s = &screen[(static_cast<size_t>(ScreenY(y)) * session_->Width() + ScreenX(x)) * 3];
                const uint8_t* e = expected.PixelAddress(x, y);
                differing += s[0] != e[0] || s[1] != e[1] || s[2] != e[2];
                ++compared;
            }
        EXPECT_EQ(differing, 0) << "of " << compared;
    };
    expect_screen_shows_frame("at the start");
    ClickOn("kompozycja_przycisk_5");
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(chrome_->ChannelColor(c), session_->Form().Colours().Composition(5)[c]) << c;
    expect_screen_shows_frame("after a composition");
    ClickOn("kanal_sciany");
    // A hovered row pulses its element on the house: let the pulse fade.
    session_->MoveTo(0, 0);
    session_->Ticks(kSlideIn);
    const int walls = session_->Form().Colours().SelectedChannel() - 1;
    ASSERT_GE(walls, 0);
    session_->Form().Colours().SetFromColour(RGBColor(200, 30, 40));
    EXPECT_EQ(chrome_->ChannelColor(walls), RGBColor(200, 30, 40));
    expect_screen_shows_frame("after a colour of the palette");
    chrome_->SetFrame(20);
    expect_screen_shows_frame("on another frame");
}

TEST_F(RotationTest, TheChannelUnderThePointerPulsesAndAClickPicksIt) {
    StartRotating();
    ClickOn("obrot_stop");
    const int hovered = 6;
    session_->MoveTo(ChannelX(hovered), PictureY());
    EXPECT_EQ(chrome_->HoverChannel(), hovered);
    // The pulse swings through zero, and which tick of it a step of the
    // clock reaches depends on when the waking director's first tick lands:
    // look for the swing over a few ticks.
    bool lit = false;
    for (int tick = 0; tick < 6; ++tick) {
        session_->Ticks(1);
        lit = lit || chrome_->Highlight(hovered) != 0.0;
        EXPECT_EQ(chrome_->Highlight(2), 0.0);
    }
    EXPECT_TRUE(lit);
    const std::vector<uint8_t> pulsing = session_->Snapshot();
    session_->MoveTo(ChannelX(2), PictureY());
    EXPECT_EQ(chrome_->HoverChannel(), 2) << "the pulse follows the pointer";
    session_->Ticks(kSlideIn);
    EXPECT_NE(pulsing, session_->Snapshot());

    session_->Press();
    session_->Release();
    EXPECT_EQ(session_->Form().Colours().SelectedChannel(), 3);
    EXPECT_TRUE(Button("kanal_dach")->Pressed());
    EXPECT_TRUE(Find<platform::Control>("paleta_grupa")->Visible());
}

TEST_F(RotationTest, ShowingTheProjectAgainReturnsToTheViewsAndStopsTheTurntable) {
    StartRotating();
    ASSERT_TRUE(RotationTimer().Enabled());
    session_->Form().ShowProject();
    EXPECT_EQ(session_->Form().CurrentMode(), 0);
    EXPECT_FALSE(RotationTimer().Enabled());
    EXPECT_TRUE(Button("projekt_menu_widok")->Pressed());
    EXPECT_FALSE(Button("projekt_menu_obrot")->Pressed());
    session_->Ticks(2 * kTicksPerSecond);
    EXPECT_EQ(chrome_->Frame(), 1);
}

// A scene may name groups and buttons that every project show resets: the
// groups hidden for good, whatever transition was running, the buttons up.
TEST_F(RotationTest, AProjectShowResetsTheGroupsAndButtonsTheSceneNames) {
    std::string scene = SceneText();
    const std::string after = "  BeforeStart = iFormBeforeStart\n";
    const size_t at = scene.find(after);
    ASSERT_NE(at, std::string::npos);
    scene.insert(at + after.size(),
                 "  ResetGroups = ( 'extra_grupa' )\n  ResetButtons = ( 'paleta_probnik' 'kontakt_www' )\n");
    // A group of its own, which nothing else in a project show touches.
    const std::string page = "      object menu_pasek: TiEffectImage\n";
    scene.insert(scene.find(page),
                 "      object extra_grupa: TiEffectGroup\n        Left = 100\n        Top = 100\n        Width = 50\n"
                 "        Height = 50\n        TransitionEject.Steps = 9\n      end\n");
    Start(frames_->Path(), scene);
    auto* group = Find<TiEffectGroup>("extra_grupa");
    // Buttons that nothing else in a project show releases.
    Button("paleta_probnik")->SetPressed(true);
    Button("kontakt_www")->SetPressed(true);
    group->StartEject();
    session_->Ticks(2);
    ASSERT_TRUE(group->Transition().Running());
    ASSERT_TRUE(group->Visible());
    ASSERT_TRUE(group->GroupClip());

    session_->Form().ShowProject();
    EXPECT_FALSE(group->Visible());
    EXPECT_FALSE(group->GroupClip());
    EXPECT_EQ(group->Transition().Style(), igNone);
    EXPECT_FALSE(Button("paleta_probnik")->Pressed());
    EXPECT_FALSE(Button("kontakt_www")->Pressed());
    session_->Ticks(kSlideIn);
    EXPECT_FALSE(group->Visible()) << "the dropped transition brings nothing back";

    // A name the scene does not hold stops the start.
    std::string broken = SceneText();
    broken.insert(broken.find(after) + after.size(), "  ResetButtons = ( 'kanal_dachx' )\n");
    TiForma::Options options;
    options.single_instance = false;
    EXPECT_THROW(TiForma(broken, kSceneFile, PresentationClasses(), options), std::exception);
}

}  // namespace
