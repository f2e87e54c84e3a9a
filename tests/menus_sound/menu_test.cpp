/*
 * Tests of menu items driven by a menu that debounces requests, on the fixture's clock that moves
 * one millisecond at a time. Each test asks items to eject or hide through RequestEject and
 * RequestHide, then checks the clock-stamped event log the fixture's items write, the items'
 * states or the panels' positions. The menu's director supplies the ticks that move panels, and
 * its debounce timer decides when a request acts. The cases cover: the last request acting after a
 * quiet period, auto-hiding items hiding their siblings, handlers destroying items or actions
 * mid-walk, a hide reversing a running eject, and a page starting and stopping its menu. A
 * declared scene is also read and written back unchanged.
 */
#include "menus_sound/menu.h"

#include "animation/action_classes.h"
#include "app/framework_classes.h"
#include "controls/page.h"
#include "menu_fixture.h"
#include "menus_sound/menu_classes.h"
#include "platform/component_reader.h"
#include "platform/timer.h"

namespace {

using Lines = std::vector<std::string>;

// As the expected lines give, the debounce timer ticks every delay ms and acts at the first tick
// with no request since the previous one. With delay 10 and requests at 0, 8 and 15, the ticks at
// 10 and 20 wait and the one at 30 acts. Eject then hide within one period leaves only the hide,
// which logs nothing on an item already hidden.
TEST_F(MenuFixture, RequestsWaitForAFullQuietPeriodAndOnlyTheLastOneActs) {
    struct Request {
        uint64_t at;
        bool eject;
    };
    const struct {
        const char* name;
        uint32_t delay;
        std::vector<Request> requests;
        Lines expected;
    } cases[] = {
        {"one eject: acts at the tick after a quiet period", 10, {{0, true}},
         {"20 item BeforeEjecting", "20 item AfterEjecting"}},
        {"enter and leave within a period: only the hide, on a hidden item", 10, {{0, true}, {5, false}}, {}},
        {"repeated requests keep it waiting", 10, {{0, true}, {8, true}, {15, true}},
         {"30 item BeforeEjecting", "30 item AfterEjecting"}},
        {"no debouncing: every request at once", 0, {{0, true}, {5, false}},
         {"0 item BeforeEjecting", "0 item AfterEjecting", "5 item BeforeHiding", "5 item AfterHiding"}},
    };
    Panel* panel = NewPanel();
    TiMenuItem* item = Item("item", panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The item is shared by every case, so the clock and log restart at 0 for each case.
        backend_->SetClock(0);
        log_.clear();
        menu_->SetAntiShakerDelay(c.delay);
        for (const Request& r : c.requests) {
            // Request times are absolute and rise within a case, so the difference is never
            // negative.
            Wait(r.at - Now());
            r.eject ? item->RequestEject() : item->RequestHide();
        }
        // 60 ms is past the last action of the longest case, at 30.
        Wait(60);
        EXPECT_EQ(log_, c.expected);
        EXPECT_FALSE(menu_->DebounceTimer().Enabled());  // rests once nothing is pending
        // Puts the shared item back to hidden, without debouncing, before the next case.
        item->DoHide();
        EXPECT_EQ(item->State(), isHidden);
    }
}

// With no delay every request acts at once. Ejecting second first hides the other ejected
// auto-hide item, first, before its own eject runs. loner has no auto-hide and stays ejected.
TEST_F(MenuFixture, EjectingAnAutoHidingItemHidesTheOthers) {
    menu_->SetAntiShakerDelay(0);
    TiMenuItem* first = Item("first", NewPanel());
    TiMenuItem* second = Item("second", NewPanel());
    TiMenuItem* loner = Item("loner", NewPanel());
    first->SetAutoHide(true);
    second->SetAutoHide(true);
    first->RequestEject();
    loner->RequestEject();
    log_.clear();
    second->RequestEject();
    EXPECT_EQ(log_, (Lines{"0 first BeforeHiding", "0 first AfterHiding", "0 second BeforeEjecting",
                         "0 second AfterEjecting"}));
    EXPECT_EQ(loner->State(), isEjected);
    // Already ejected: nothing happens to it, the others are still hidden.
    log_.clear();
    second->RequestEject();
    EXPECT_EQ(log_, Lines{});
}

// third's eject hides the ejected auto-hide items in turn. first's hide handler deletes doomed,
// the next item of that walk, and the menu must stop holding it.
TEST_F(MenuFixture, AHandlerThatDestroysAnotherItemOrActionIsSafe) {
    menu_->SetAntiShakerDelay(0);
    TiMenuItem* first = Item("first", NewPanel());
    TiMenuItem* doomed = Item("doomed", NewPanel());
    TiMenuItem* third = Item("third", NewPanel());
    for (TiMenuItem* item : {first, doomed, third}) item->SetAutoHide(true);
    first->RequestEject();
    // Hiding the first item (auto-hide) destroys the next one in the walk.
    first->BeforeHiding = [&](platform::Component*) { delete doomed; };
    third->RequestEject();
    EXPECT_FALSE(menu_->Holds(doomed));
    EXPECT_EQ(first->State(), isHidden);
    EXPECT_EQ(third->State(), isEjected);

    // The end of an immediate action (the set's end event, as nothing else
    // runs yet) destroys the next action of the set.
    Panel* panel = NewPanel();
    TiActionSet set;
    auto* first_action = new TiActionPosition(form_.get());
    first_action->SetActionFor(panel);
    auto* victim = new TiActionPosition(form_.get());
    victim->SetActionFor(panel);
    set.Add(first_action);
    set.Add(victim);
    // Clearing victim lets the checks below see that the handler ran. The set's count dropping to
    // 1 shows it dropped the destroyed action.
    set.OnFinished = [&](TiActionSet*) {
        delete victim;
        victim = nullptr;
    };
    set.Execute(director_);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(set.Count(), 1);
}

// Time 5 with 25 ms ticks moves the panel from -50 to 0 in steps of 10. The tick at once and the
// one 25 ms later leave it at -30. The hide then starts from -30 and still takes five ticks: four
// leave it short, and the fifth sets Left to -50.
TEST_F(MenuFixture, AHideDuringAnEjectTakesOverWhereThePanelStands) {
    menu_->SetAntiShakerDelay(0);
    Panel* panel = NewPanel(-50);
    TiMenuItem* item = Item("item", panel, 5);
    item->RequestEject();
    EXPECT_EQ(item->State(), isEjecting);
    Wait(1);  // the first tick comes at once
    Wait(25);
    EXPECT_EQ(panel->Left(), -30);
    item->RequestHide();
    EXPECT_EQ(item->State(), isHiding);
    Wait(25 * 4);
    EXPECT_NE(item->State(), isHidden);
    Wait(25);
    EXPECT_EQ(panel->Left(), -50);
    EXPECT_EQ(item->State(), isHidden);
    // Only the order: which millisecond the worker posts on is its own affair.
    for (std::string& line : log_) line = line.substr(line.find(' ') + 1);
    // No AfterEjecting: the eject was cut off by the hide.
    EXPECT_EQ(log_, (Lines{"item BeforeEjecting", "item BeforeHiding", "item AfterHiding"}));
}

// With no director nothing advances the tweened action, so the item logs BeforeEjecting and never
// leaves isEjecting.
TEST_F(MenuFixture, WithoutADirectorTheItemStaysOnItsWay) {
    menu_->SetDirector(nullptr);
    menu_->SetAntiShakerDelay(0);
    TiMenuItem* item = Item("item", NewPanel(), 5);
    item->RequestEject();
    Wait(100);
    EXPECT_EQ(item->State(), isEjecting);
    EXPECT_EQ(log_, Lines{"0 item BeforeEjecting"});
    // A director destroyed under the menu is forgotten.
    menu_->SetDirector(director_);
    // director_ is replaced so the fixture still holds a live director after the deletion.
    delete director_;
    director_ = new TiDirector(form_.get());
    EXPECT_EQ(menu_->Director(), nullptr);
}

// Showing applies each item's start look at once. Items in isEjected or isHiding stand ejected and
// the rest stand hidden. Items whose start state is a motion then request that motion, which acts
// after the 10 ms debounce, at 20. Hiding the page stops the menu, so the half-done hide leaves
// the panel where it was.
TEST_F(MenuFixture, ThePageShowsItsMenuInItsStartLookAndStopsItWhenHidden) {
    auto* page = new TiPage(form_.get());
    page->SetMenu(menu_);
    menu_->SetAntiShakerDelay(10);
    Panel* stays_out = NewPanel(-50);
    Panel* leaves = NewPanel(-50);
    Panel* comes = NewPanel(0);
    Item("out", stays_out)->SetStateOnStart(isEjected);
    TiMenuItem* leaving = Item("leaving", leaves, 5);
    leaving->SetStateOnStart(isHiding);
    Item("coming", comes)->SetStateOnStart(isEjecting);
    page->BeforeShow = [&](TiPage*) { Log("BeforeShow"); };
    page->AfterShow = [&](TiPage*) { Log("AfterShow"); };
    page->BeforeHide = [&](TiPage*) { Log("BeforeHide"); };
    menu_->BeforeStart = [&](platform::Component*) { Log("BeforeStart"); };
    menu_->AfterStart = [&](platform::Component*) { Log("AfterStart"); };
    menu_->OnStop = [&](platform::Component*) { Log("OnStop"); };

    page->Showing();
    // Start looks at once: ejected for isEjected and isHiding, hidden else.
    EXPECT_EQ(stays_out->Left(), 0);
    EXPECT_EQ(leaves->Left(), 0);
    EXPECT_EQ(comes->Left(), -50);
    EXPECT_EQ(leaving->State(), isEjected);
    page->Shown();
    Wait(20);
    EXPECT_EQ(leaving->State(), isHiding);
    Wait(30);
    EXPECT_EQ(leaves->Left(), -20);
    page->Hiding();
    page->Hidden();
    Wait(100);
    EXPECT_EQ(leaves->Left(), -20);  // stopped where it stood
    EXPECT_EQ(log_, (Lines{"0 BeforeShow", "0 BeforeStart", "0 AfterShow", "0 AfterStart",
                         "20 leaving BeforeHiding", "20 coming BeforeEjecting", "20 coming AfterEjecting",
                         "50 OnStop", "50 BeforeHide"}));
    // Deleting the menu clears the page's reference to it.
    delete menu_;
    EXPECT_EQ(page->Menu(), nullptr);
}

// Must match byte for byte what WriteDeclaration produces, because the declaration test compares
// the written text with it.
const char* kMenuScene = R"(object main: TiForm
  object iDirector: TiDirector
    Interval = 25
  end
  object panel: TestPanel
    Left = -50
    Top = 0
    Width = 40
    Height = 40
    OnTouchMenu = slide
  end
  object page: TiPage
    Left = 0
    Top = 0
    Width = 200
    Height = 100
    Visible = False
    Menu = menu
  end
  object menu: TiMenu
    AntiShakerDelay = 50
    Director = iDirector
    object slide: TiMenuItem
      Ejecting.Data = ( 'object Action1: TiActionPosition'#10'  ActionFor = panel'#10'  Tweening = tsTime'#10'  Time = 4'#10'end'#10 )
      StateOnStart = isEjected
      AutoHide = True
    end
  end
end
)";

// The item is owned by the menu. Deleting it must clear the panel's reference, so the mouse events
// that follow reach no freed item.
TEST_F(MenuFixture, AControlForgetsAMenuItemThatGoesAway) {
    Panel* panel = NewPanel();
    auto* item = new TiMenuItem(menu_);
    panel->SetOnTouchMenu(item);
    delete item;
    EXPECT_EQ(panel->OnTouchMenu(), nullptr);
    panel->MouseEntered();  // asks nothing of the freed item
    panel->MouseLeft();
}

// Registers every class the scene names, reads the scene into a form and checks the links it sets
// up. The links are item to menu, panel to item, page to menu, and the action to its target panel.
TEST(MenuDeclaration, AMenuWithItsItemsAndActionsReadsAndWritesBack) {
    platform::Application app{std::make_unique<platform::HeadlessBackend>()};
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterActionClasses(registry);
    RegisterMenuClasses(registry);
    registry.Register<TiForm>("TiForm");
    // Bare controls are abstract; a concrete one stands in for them.
    registry.Register<Panel>("TestPanel", registry.Find("TiControl"));

    TiForm form;
    platform::ReadDeclaration(form, platform::ParseDeclaration(kMenuScene, "menu.txt"), "menu.txt", nullptr,
                              registry);
    auto* menu = dynamic_cast<TiMenu*>(form.FindComponent("menu"));
    auto* panel = dynamic_cast<Panel*>(form.FindComponent("panel"));
    ASSERT_TRUE(menu && panel);
    ASSERT_EQ(menu->Count(), 1);
    TiMenuItem* item = menu->Item(0);
    EXPECT_EQ(item->Menu(), menu);
    EXPECT_EQ(item->State(), isEjected);
    EXPECT_EQ(panel->OnTouchMenu(), item);
    EXPECT_EQ(dynamic_cast<TiPage*>(form.FindComponent("page"))->Menu(), menu);
    ASSERT_EQ(item->Ejecting().Count(), 1);
    EXPECT_EQ(item->Ejecting().Action(0)->ActionFor(), panel);
    // Writing the form back must reproduce the scene text exactly, including the nested
    // Ejecting.Data string.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(form, registry)), kMenuScene);
}

}  // namespace
