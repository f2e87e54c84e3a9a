// The slide show: choosing a picture (wrapping, missing files), stepping on
// through a transition on the director's manual ticks, ticks lost while a
// transition runs, automatic stepping on the manual clock, and unloading
// in the middle of a transition.
#include "effects/effect_slide_show.h"

#include <gtest/gtest.h>

#include "animation/transition_styles.h"
#include "app/framework_classes.h"
#include "effects/effect_map_classes.h"
#include "pixel/effect_test_support.h"
#include "platform/component_reader.h"
#include "support/headless_scene.h"

namespace {

using effecttest::Bgr;

// Tests the slide show over three solid 4 x 3 pictures, red, green and blue, in a headless scene
// whose director is ticked by hand: choosing a picture by index, stepping on through a transition,
// automatic stepping on the scene's clock, and unloading. Colours are given as blue, green, red,
// so kRed is {0, 0, 255}. The fixture records FileActive at each AfterActiveChange and counts
// AfterBitmapChange. Shown paints the show and names the colour of its top-left pixel. A last test
// reads a declared slide show and writes it back unchanged.
const Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

class SlideShowTest : public ::testing::Test, protected HeadlessScene {
protected:
    SlideShowTest() : HeadlessScene(100, 100) {
        InstallTransitionStyles();
        assets_.Put("a.png", effecttest::ColourPng(4, 3, [](int, int) { return kRed; }));
        assets_.Put("b.png", effecttest::ColourPng(4, 3, [](int, int) { return kGreen; }));
        assets_.Put("c.png", effecttest::ColourPng(4, 3, [](int, int) { return kBlue; }));
        // Pictures are loaded by name from the assets directory, so a name never put there, such
        // as missing.png, fails to load.
        host_->Loader().SetBaseDir(assets_.PathOf(""));
        page_ = AddPage();
        show_ = new TiEffectSlideShow(&form_);
        show_->SetParent(page_);
        // The 4 x 3 bounds match the pictures, and the origin (10, 20) is the pixel Shown reads.
        show_->SetBounds(10, 20, 4, 3);
        show_->SetFileNames(Names({"a.png", "b.png", "c.png"}));
        show_->AfterActiveChange = [this](platform::Component*) { active_changes.push_back(show_->FileActive()); };
        show_->AfterBitmapChange = [this](platform::Component*) { ++bitmap_changes; };
    }

    static TiStrings Names(std::initializer_list<const char*> names) {
        TiStrings list;
        for (const char* n : names) list.Add(n);
        return list;
    }
    // The colour the slide show paints at its top-left pixel ("-" untouched).
    std::string Shown() {
        TiBitmap24 target;
        target.SetSize(20, 30);
        // The 0x090909 fill reads back as {9, 9, 9}, which Shown reports as "-" when the show
        // paints nothing at its origin.
        target.FillRect(target.Bounds(), 0x090909);
        show_->Paint(target);
        const Bgr c = effecttest::PixelAt(target, 10, 20);
        if (c == kRed) return "red";
        if (c == kGreen) return "green";
        if (c == kBlue) return "blue";
        if (c == Bgr{9, 9, 9}) return "-";
        // A blend is reported as blue, green, red numbers, so "127,0,127" means blue 127, green 0,
        // red 127.
        return std::to_string(c.b) + "," + std::to_string(c.g) + "," + std::to_string(c.r);
    }
    void FinishTransition() {
        // Each tick advances the running transition. The loop stops once the director holds no
        // rules, with a cap of 100 ticks.
        for (int i = 0; i < 100 && director_->RuleCount() > 0; ++i) director_->DoTick();
    }

    effecttest::Assets assets_;
    TiPage* page_;
    TiEffectSlideShow* show_;
    std::vector<int> active_changes;
    int bitmap_changes = 0;
};

TEST_F(SlideShowTest, ChoosingAPictureWrapsAndShowsItAtOnce) {
    show_->Load(&host_->Loader());
    EXPECT_EQ(Shown(), "red");
    // Indices wrap by the number of names, so 5 of 3 gives 2. Without a transition, a choice shows
    // its picture at once and counts no bitmap change.
    show_->SetFileActive(5);
    EXPECT_EQ(show_->FileActive(), 2);
    EXPECT_EQ(Shown(), "blue");
    show_->SetFileActive(2);  // already shown: nothing happens
    show_->SetFileActive(1);
    EXPECT_EQ(Shown(), "green");
    EXPECT_EQ(active_changes, (std::vector<int>{2, 1}));
    EXPECT_EQ(bitmap_changes, 0) << "no transition";
    EXPECT_EQ(director_->RuleCount(), 0);

    // The scene's third caption is missing: it shows nothing.
    show_->SetFileNames(Names({"a.png", "b.png", "missing.png"}));
    EXPECT_EQ(Shown(), "green") << "loaded again at once";
    show_->SetFileActive(2);
    EXPECT_EQ(show_->Current(), nullptr);
    EXPECT_EQ(Shown(), "-");

    show_->SetFileNames(TiStrings());
    // With no names, any index becomes 0, and the change is still notified.
    show_->SetFileActive(7);
    EXPECT_EQ(show_->FileActive(), 0);
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(active_changes.back(), 0);
}

TEST_F(SlideShowTest, SteppingOnRunsTheTransitionAndLosesStepsWhileItRuns) {
    show_->TransitionNext().Style = tsAlpha;
    show_->TransitionNext().Steps = 2;
    show_->Load(&host_->Loader());
    show_->SetFileActive(2);
    active_changes.clear();

    // FileActive changes to 0 and is notified at once, but the old picture is painted until the
    // first tick of the two-step alpha blend.
    show_->StepOn();  // from the last picture back to the first
    EXPECT_TRUE(show_->Running());
    EXPECT_EQ(show_->FileActive(), 0);
    EXPECT_EQ(active_changes, std::vector<int>{0});
    EXPECT_EQ(Shown(), "blue") << "step 0 of the blend";
    director_->DoTick();
    // The new picture at weight 128: 0 + (128 * 255 >> 8) and
    // 255 + floor(128 * -255 / 256).
    EXPECT_EQ(Shown(), "127,0,127") << "half way from blue to red";
    // AfterBitmapChange stays at 0 while the blend runs and fires once when FinishTransition ends
    // it.
    show_->StepOn();
    EXPECT_EQ(show_->FileActive(), 0) << "a step during a transition is lost";
    EXPECT_EQ(bitmap_changes, 0);
    FinishTransition();
    EXPECT_FALSE(show_->Running());
    EXPECT_EQ(bitmap_changes, 1);
    EXPECT_EQ(Shown(), "red");

    // A plain transition finishes at its first tick and the picture shows.
    show_->TransitionNext().Style = tsNone;
    show_->StepOn();
    FinishTransition();
    EXPECT_EQ(Shown(), "green");
    EXPECT_EQ(bitmap_changes, 2);
}

TEST_F(SlideShowTest, ChoosingDuringATransitionLetsItFinishFromItsSource) {
    show_->TransitionNext().Style = tsAlpha;
    show_->TransitionNext().Steps = 2;
    show_->Load(&host_->Loader());
    show_->StepOn();  // red to green
    director_->DoTick();
    // The new choice updates FileActive but not the running blend: "0,127,127" is red half way to
    // green.
    show_->SetFileActive(2);  // blue replaces red as the shown picture
    EXPECT_EQ(Shown(), "0,127,127") << "still red to green";
    FinishTransition();
    EXPECT_EQ(Shown(), "green") << "the transition's target wins";
    EXPECT_EQ(show_->FileActive(), 2);
}

TEST_F(SlideShowTest, LoadAllKeepsEveryPictureThroughTheSteps) {
    show_->SetLoadAll(true);
    show_->Load(&host_->Loader());
    const TiBitmap24* first = show_->Current();
    ASSERT_NE(first, nullptr);
    // With LoadAll the pictures are kept, so after three steps the very same bitmap object is
    // current again rather than a reload.
    for (int i = 0; i < 3; ++i) {
        show_->StepOn();
        FinishTransition();
    }
    EXPECT_EQ(show_->Current(), first) << "round and back to the same picture";
    EXPECT_EQ(Shown(), "red");
    show_->SetFileActive(1);
    EXPECT_EQ(Shown(), "green");
}

TEST_F(SlideShowTest, ShownWithShowAutoItStepsEveryIntervalUntilHidden) {
    show_->Load(&host_->Loader());
    // The default interval is 1000 ms. No steps happen until both Showing and Shown have been
    // called. A step fires at exactly 1000 ms, not 999, the steps wrap 1, 2, 0, and Hiding stops
    // them.
    show_->SetShowAuto(true);
    EXPECT_EQ(show_->ShowInterval(), 1000u);
    auto wait = [&](uint64_t ms) {
        Advance(ms);
        FinishTransition();
    };
    wait(2000);
    EXPECT_TRUE(active_changes.empty()) << "not active: no stepping";

    show_->Showing();
    show_->Shown();
    wait(999);
    EXPECT_TRUE(active_changes.empty());
    wait(1);
    wait(1000);
    wait(1000);
    EXPECT_EQ(active_changes, (std::vector<int>{1, 2, 0}));
    show_->Hiding();
    wait(3000);
    EXPECT_EQ(active_changes.size(), 3u);
}

TEST_F(SlideShowTest, UnloadingEndsARunningTransition) {
    show_->TransitionNext().Style = tsAlpha;
    show_->TransitionNext().Steps = 4;
    show_->Load(&host_->Loader());
    show_->StepOn();
    director_->DoTick();
    // Unload ends the blend early, which still fires AfterBitmapChange once, removes the blend's
    // rule from the director and frees the picture.
    show_->Unload();
    EXPECT_FALSE(show_->Running());
    EXPECT_EQ(bitmap_changes, 1);
    EXPECT_EQ(show_->Transition(), nullptr);
    EXPECT_EQ(director_->RuleCount(), 0);
    EXPECT_EQ(show_->Current(), nullptr);
    EXPECT_EQ(Shown(), "-");

    // FileActive stayed 1 through the unload, so the next Load shows green; with LoadCache the
    // picture survives Unload.
    show_->SetLoadCache(true);
    show_->Load(&host_->Loader());
    EXPECT_EQ(Shown(), "green") << "loads the picture it stepped to";
    show_->Unload();
    EXPECT_EQ(Shown(), "green") << "kept";
}

TEST(EffectSlideShowClasses, DeclaredPropertiesAreReadAndWrittenBack) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterEffectMapClasses(registry);
    const std::string text =
        "object widok_mini_podpis: TiEffectSlideShow\n"
        "  Left = 17\n"
        "  Top = 565\n"
        "  Width = 74\n"
        "  Height = 12\n"
        "  LoadCache = True\n"
        "  FileNames = ( 'i\\layout\\projekt\\widok\\tekst_front.png' 'i\\layout\\projekt\\widok\\tekst_tyl.png' )\n"
        "  FileActive = 1\n"
        "  TransitionNext.Style = tsAlpha\n"
        "  TransitionNext.Steps = 5\n"
        "  TransitionPrev.Direction = idTop\n"
        "  ShowAuto = True\n"
        "  ShowInterval = 250\n"
        "  LoadAll = True\n"
        "end\n";
    std::unique_ptr<platform::Component> root(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, registry));
    auto* show = dynamic_cast<TiEffectSlideShow*>(root.get());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->FileActive(), 1);
    EXPECT_EQ(show->TransitionNext().Style, tsAlpha);
    EXPECT_EQ(show->ShowInterval(), 250u);
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*show, registry)), text);
}

}  // namespace
