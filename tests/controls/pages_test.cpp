#include "controls/pages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "animation/transition_styles.h"
#include "controls/group.h"
#include "controls/timer.h"
#include "controls/transition.h"
#include "pixel/bitmap.h"
#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/font_registry.h"
#include "support/headless_scene.h"

namespace {

// A control that counts its loads and unloads.
class Item : public TiControl {
public:
    using TiControl::TiControl;
    void Paint(TiBitmap24&) override {}
    void Load(TiLoader* loader) override {
        if (fails) throw platform::Exception("cannot read the picture");
        if (!Loaded()) ++loads;
        if (!Loaded() && loads_outside) ++*loads_outside;
        TiControl::Load(loader);
    }
    void Unload() override {
        if (Loaded()) ++unloads;
        TiControl::Unload();
    }
    int loads = 0;
    int unloads = 0;
    bool fails = false;
    int* loads_outside = nullptr;  // counts beyond the item's life too
};

class PagesTest : public ::testing::Test, protected HeadlessScene {
protected:
    PagesTest() : HeadlessScene(200, 100) {}
    TiPage* Page(const std::string& name, std::vector<std::string> items = {}) {
        TiPage* page = AddPage(name);
        for (const std::string& item : items) {
            auto* c = new Item(&form_);
            c->SetName(item);
            c->SetParent(page);  // as a declaration places it: parent first, then bounds
            c->SetBounds(0, 0, 10, 10);
        }
        return page;
    }
    static std::vector<std::string> Names(const platform::WinControl& page) {
        std::vector<std::string> names;
        for (platform::Control* c : page.Children()) names.push_back(c->Name());
        return names;
    }
    Item* ItemNamed(const std::string& name) { return dynamic_cast<Item*>(form_.FindComponent(name)); }
};

TEST_F(PagesTest, TheStartPageBorrowsItsWholeLayerChainAndGivesItBack) {
    using V = std::vector<std::string>;
    TiPage* under = Page("projekt__under", {"u1"});
    TiPage* above = Page("projekt__above", {"ab1"});
    Page("start");
    TiPage* footer = Page("system_footer", {"f1", "f2"});
    TiPage* frame = Page("system_frame", {"fr1"});
    TiPage* header = Page("system_header", {"h1"});
    TiPage* kolory2 = Page("projekt_kolory2", {"k2a", "k2b"});
    TiPage* kolory1 = Page("projekt_kolory1", {"k1"});
    TiPage* projekt2 = Page("projekt_2", {"p2"});
    TiPage* projekt1 = Page("projekt_1", {"p1"});
    TiPage* menu = Page("projekt_menu", {"m1"});
    TiPage* nazwa = Page("projekt_nazwa", {"n1"});
    TiPage* widok = Page("projekt_widok", {"w1", "w2"});
    above->SetLayerUnder(footer);
    above->SetLayerAbove(frame);
    footer->SetLayerAbove(header);
    kolory2->SetLayerAbove(above);
    kolory1->SetLayerAbove(kolory2);
    projekt2->SetLayerUnder(nazwa);
    projekt1->SetLayerUnder(nazwa);
    menu->SetLayerAbove(kolory1);
    nazwa->SetLayerUnder(under);
    nazwa->SetLayerAbove(widok);
    widok->SetLayerAbove(menu);
    host_->SetStartPage(projekt1);

    host_->Start();
    EXPECT_EQ(host_->ActivePage(), projekt1);
    EXPECT_TRUE(projekt1->Visible());
    EXPECT_EQ(Names(*projekt1), (V{"u1", "n1", "w1", "w2", "m1", "k1", "k2a", "k2b", "f1", "f2", "h1", "ab1", "fr1",
                                   "p1"}));
    EXPECT_TRUE(ItemNamed("h1")->Loaded());
    host_->Start();  // a second start does nothing
    EXPECT_EQ(ItemNamed("h1")->loads, 1);

    // To projekt_2, which shares the whole chain: nothing is unloaded.
    host_->ShowPage(projekt2);
    DoTicks(1);
    EXPECT_EQ(host_->ActivePage(), projekt2);
    EXPECT_EQ(ItemNamed("h1")->unloads, 0);
    EXPECT_EQ(ItemNamed("p1")->unloads, 1);
    EXPECT_EQ(Names(*projekt1), V{"p1"});
    EXPECT_EQ(Names(*projekt2).size(), 14u);

    // Back to a page without layers: everything returns in its former order.
    host_->ShowPage(dynamic_cast<TiPage*>(form_.FindComponent("start")));
    DoTicks(1);
    EXPECT_EQ(Names(*footer), (V{"f1", "f2"}));
    EXPECT_EQ(Names(*kolory2), (V{"k2a", "k2b"}));
    EXPECT_EQ(Names(*widok), (V{"w1", "w2"}));
    EXPECT_EQ(ItemNamed("h1")->unloads, 1);
}

TEST_F(PagesTest, WithoutAStartPageTheFirstPageIsShownAndEventsComeInOrder) {
    std::vector<std::string> log;
    TiPage* first = Page("first", {"a"});
    TiPage* second = Page("second", {"b"});
    host_->BeforePageShow = [&](TiPage* p) { log.push_back("before show " + p->Name()); };
    host_->AfterPageShow = [&](TiPage* p) { log.push_back("after show " + p->Name()); };
    host_->BeforePageHide = [&](TiPage* p) { log.push_back("before hide " + p->Name()); };
    host_->AfterPageHide = [&](TiPage* p) { log.push_back("after hide " + p->Name()); };
    first->AfterHide = [&](TiPage*) { log.push_back("first hidden"); };
    second->BeforeShow = [&](TiPage*) { throw std::runtime_error("swallowed"); };
    host_->Start();
    EXPECT_EQ(host_->ActivePage(), first);
    EXPECT_TRUE(first->DirectorAttached());
    EXPECT_FALSE(first->Live());  // refreshed by the director
    host_->ShowPage(second);
    EXPECT_TRUE(host_->Running());
    EXPECT_FALSE(first->Visible());
    EXPECT_FALSE(second->Visible());  // prepared while hidden
    EXPECT_NE(second->Buffer(), nullptr);
    DoTicks(1);  // a transition without style finishes at its first tick
    EXPECT_FALSE(host_->Running());
    EXPECT_EQ(host_->ActivePage(), second);
    EXPECT_EQ(first->Buffer(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"before show first", "after show first", "before hide first",
                                             "after hide first", "first hidden", "before show second",
                                             "after show second"}));
}

// Without the animation layer's maker a styled transition cannot be made:
// the page change raises before it touches the pages or the cursor.
TEST_F(PagesTest, APageChangeWhoseTransitionCannotBeMadeLeavesTheHostAsItWas) {
    TiPage* first = Page("first", {"a"});
    TiPage* second = Page("second", {"b"});
    second->Transition().Style = tsAlpha;
    host_->Start();
    SetTransitionMaker(nullptr);
    const int cursor = platform::ScreenCursor();
    EXPECT_THROW(host_->ShowPage(second), platform::Exception);
    InstallTransitionStyles();
    EXPECT_FALSE(host_->Running());
    EXPECT_EQ(host_->ActivePage(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(platform::ScreenCursor(), cursor);
    host_->ShowPage(second);  // with the maker the change goes ahead
    EXPECT_TRUE(host_->Running());
}

TEST_F(PagesTest, QuitGoesToTheEndPageFirstThenEnds) {
    std::vector<std::string> log;
    TiPage* main_page = Page("main", {"a"});
    TiPage* end = Page("end", {"b"});
    host_->SetStartPage(main_page);
    host_->SetEndPage(end);
    end->AfterHide = [&](TiPage*) { log.push_back("end hidden"); };
    host_->AfterPageHide = [&](TiPage* p) { log.push_back("after hide " + p->Name()); };
    host_->Start();
    host_->Quit();
    DoTicks(1);
    EXPECT_EQ(host_->ActivePage(), end);
    EXPECT_FALSE(app_.Terminated());
    log.clear();
    host_->Quit();  // on the end page: the presentation ends at once
    EXPECT_TRUE(app_.Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"after hide end", "end hidden"}));
    EXPECT_FALSE(ItemNamed("b")->Loaded());
}

TEST_F(PagesTest, TheTemporaryDirectoryIsPrivateAndGoesAway) {
    host_->EnsureTempDir();
    const std::string dir = host_->TempDir();
    // Named after this run, so that a later start can clear it away.
    const std::string name = dir.substr(platform::TempPath().size());
    EXPECT_EQ(name.rfind("kalmira-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    EXPECT_EQ(name.back(), '/');
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    platform::WriteFileBytes(dir + "data2.i", std::vector<uint8_t>{1});
    host_->EnsureTempDir();
    EXPECT_EQ(host_->TempDir(), dir);
    host_->DeleteTempDir();
    EXPECT_FALSE(platform::DirectoryExists(dir));
}

// A page loads what it shows; what a hidden group (at any depth) or its own
// Visible keeps back loads once, when it is shown, and is never unloaded
// unless it was loaded.
TEST_F(PagesTest, WhatAHiddenGroupOrControlHoldsLoadsWhenItIsShown) {
    TiPage* page = Page("main", {"shown", "hidden", "member", "inner_member", "moved", "broken"});
    TiPage* other = Page("other");
    const auto group = [&](const std::string& name, TiGroup* in) {
        auto* g = new TiGroup(&form_);
        g->SetName(name);
        g->SetParent(page);
        g->SetBounds(0, 0, 50, 50);
        g->SetGroup(in);
        return g;
    };
    TiGroup* outer = group("outer", nullptr);
    TiGroup* inner = group("inner", outer);
    TiGroup* open = group("open", nullptr);
    outer->SetVisible(false);
    ItemNamed("hidden")->SetVisible(false);
    ItemNamed("member")->SetGroup(outer);
    ItemNamed("inner_member")->SetGroup(inner);
    ItemNamed("moved")->SetGroup(outer);
    ItemNamed("broken")->SetGroup(outer);
    ItemNamed("broken")->fails = true;
    host_->SetStartPage(page);
    host_->Start();
    const auto loads = [&] {
        std::vector<int> n;
        for (const char* name : {"shown", "hidden", "member", "inner_member", "moved"}) n.push_back(ItemNamed(name)->loads);
        return n;
    };
    EXPECT_EQ(loads(), (std::vector<int>{1, 0, 0, 0, 0}));

    ItemNamed("moved")->SetGroup(open);
    EXPECT_EQ(loads(), (std::vector<int>{1, 0, 0, 0, 1}));
    outer->SetVisible(true);  // the broken member stays empty; the rest load
    EXPECT_EQ(loads(), (std::vector<int>{1, 0, 1, 1, 1}));
    EXPECT_FALSE(ItemNamed("broken")->Loaded());
    ItemNamed("hidden")->SetVisible(true);
    outer->SetVisible(false);
    outer->SetVisible(true);
    EXPECT_EQ(loads(), (std::vector<int>{1, 1, 1, 1, 1}));

    ItemNamed("member")->SetVisible(false);
    host_->ShowPage(other);
    DoTicks(1);
    for (const char* name : {"shown", "hidden", "member", "inner_member", "moved"})
        EXPECT_EQ(ItemNamed(name)->unloads, 1) << name;
    EXPECT_EQ(ItemNamed("broken")->unloads, 0);
    // Shown while its page is not loaded: it waits for the page.
    ItemNamed("member")->SetVisible(true);
    EXPECT_EQ(ItemNamed("member")->loads, 1);

    // A scene torn down loads nothing, though its groups go before the
    // members they hid.
    auto* scene = new platform::Component(&form_);
    auto* kept_back = new Item(scene);
    kept_back->SetParent(other);
    auto* closed = new TiGroup(scene);
    closed->SetParent(other);
    closed->SetVisible(false);
    kept_back->SetGroup(closed);
    int loads_at_end = 0;
    kept_back->loads_outside = &loads_at_end;
    delete scene;
    EXPECT_EQ(loads_at_end, 0);
}

TEST_F(PagesTest, FontsAreRegisteredWhileTheHostLives) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(platform::FileExists(font));
    {
        TiPages fonts_host(nullptr);
        TiStrings list;
        list.Add(font);
        fonts_host.SetFonts(list);
        fonts_host.SetFontsLoad(true);
        EXPECT_EQ(platform::RegisteredFontFile("DejaVu Sans"), font);
        TiStrings missing;
        missing.Add("res:NO_SUCH_FONT");
        EXPECT_THROW(fonts_host.SetFonts(missing), platform::Exception);
        fonts_host.SetFonts(list);
    }
    EXPECT_EQ(platform::RegisteredFontFile("DejaVu Sans"), "");
}

}  // namespace

namespace {

using PagesWindow = HeadlessSceneTest<40, 20>;

// The window during an alpha page change: at every step it shows the old
// page's picture with the new one blended over it at the step's weight.
TEST_F(PagesWindow, AnAlphaChangeShowsEachStepsBlendInTheWindow) {
    InstallTransitionStyles();
    TiPage* red = AddPage();
    red->SetColor(0x2040C0);
    TiPage* blue = AddPage();
    blue->SetColor(0xC08020);
    blue->Transition().Style = tsAlpha;
    blue->Transition().Steps = 5;
    form_.Show();
    host_->Start();
    app_.ProcessMessages();

    host_->ShowPage(blue);
    // The test steps the director itself: its timer's own first tick would
    // race with the steps below.
    director_->Timer()->SetEnabled(false);
    const TiBitmap24* old_picture = host_->RunningTransition()->OldPicture;
    const TiBitmap24* new_picture = host_->RunningTransition()->NewPicture;
    ASSERT_TRUE(old_picture && new_picture);
    TiBitmap24 old_copy, new_copy;
    old_picture->CloneTo(old_copy);
    new_picture->CloneTo(new_copy);
    for (int step = 1; step <= 5; ++step) {
        director_->DoTick();     // the rule advances the transition one step
        app_.ProcessMessages();  // the window repaints the host's area
        TiBitmap24 expected;
        old_copy.CloneTo(expected);
        expected.DrawAlpha(new_copy, static_cast<uint8_t>(255 - step * 255 / 5), 0, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const uint8_t* want = expected.PixelAddress(x, y);
                ASSERT_EQ(WindowPixel(x, y), RGBColor(want[2], want[1], want[0]))
                    << "step " << step << " at " << x << "," << y;
            }
        }
    }
    director_->DoTick();  // the finish: the new page is shown and active
    EXPECT_FALSE(host_->Running());
    EXPECT_EQ(host_->ActivePage(), blue);
}

TEST_F(PagesWindow, AStartFromAScreenShotBlendsFromWhatTheScreenShowed) {
    InstallTransitionStyles();
    form_.SetBounds(10, 10, 40, 20);
    TiPage* page = AddPage();
    host_->SetScreenShotOnStart(true);
    host_->StartTransition().Style = tsAlpha;
    host_->StartTransition().Steps = 2;
    host_->Start();
    ASSERT_TRUE(host_->Running());
    const TiBitmap24* shot = host_->RunningTransition()->OldPicture;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 40);
    EXPECT_EQ(shot->Height(), 20);
    DoTicks(3);
    EXPECT_FALSE(host_->Running());
    EXPECT_EQ(host_->ActivePage(), page);
    EXPECT_EQ(host_->RunningTransition()->OldPicture, nullptr);  // the copy is gone
}

// The wheel reaches the active page's controls through the broadcasts.
class WheelCounter : public TiControl {
public:
    using TiControl::TiControl;
    void Paint(TiBitmap24&) override {}
    void MouseWheel(const platform::MouseMessage& m) override { total += m.wheel_delta; }
    int total = 0;
};

TEST_F(PagesWindow, TheWheelGoesThroughTheFormToTheActivePage) {
    TiPage* page = AddPage();
    auto* counter = new WheelCounter(&form_);
    counter->SetParent(page);
    form_.Show();
    host_->Start();
    platform::NativeMouseEvent wheel;
    wheel.kind = platform::NativeMouseEvent::Kind::Wheel;
    wheel.wheel_delta = 120;
    Window().Inject(wheel);
    EXPECT_EQ(counter->total, 120);
}

}  // namespace
