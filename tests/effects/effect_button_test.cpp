// The buttons' state machine on a started page, driven by synthetic mouse
// input: radio groups across layers, check boxes, push buttons with
// repetition on the manual clock, the order of sounds, events and press
// actions, links and programs through the replaceable program starter.
#include "effects/effect_button_abstract.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "controls/transition.h"
#include "effects/effect_button_pro.h"
#include "menus_sound/menu.h"
#include "menus_sound/mixer.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace {

using Log = std::vector<std::string>;

// Logs "sound" instead of playing, so a test can see where the sound falls among the events.
class LoggedSound : public TiMixerSound {
public:
    LoggedSound(platform::Component* owner, Log& log) : TiMixerSound(owner), log_(log) {}
    void Play() override { log_.push_back("sound"); }

private:
    Log& log_;
};

class LoggedMenuItem : public TiMenuItem {
public:
    LoggedMenuItem(platform::Component* owner, Log& log) : TiMenuItem(owner), log_(log) {}
    // Logs "eject" when the button asks the menu item to eject.
    void RequestEject() override { log_.push_back("eject"); }

private:
    Log& log_;
};

// A control that reports the scroll steps it is asked for.
class ScrollTarget : public TiControl {
public:
    ScrollTarget(platform::Component* owner, Log& log) : TiControl(owner), log_(log) {}
    void Paint(TiBitmap24&) override {}
    // Logs the step exactly as asked; the border argument is not used.
    void ScrollBy(int& dx, int& dy, TiScrollBorder) override {
        log_.push_back("scroll " + std::to_string(dx) + "," + std::to_string(dy));
    }

private:
    Log& log_;
};

class EffectButtonTest : public ::testing::Test, protected HeadlessScene {
protected:
    // A 200×100 scene with one page, "main". The program starter is replaced so no program is run.
    // Each start is logged as "start" followed by its quoted arguments and reports success.
    EffectButtonTest() : HeadlessScene(200, 100) {
        main_ = AddPage("main");
        platform::SetProgramStarter([this](const std::vector<std::string>& argv, const std::string&) {
            std::string line = "start";
            for (const std::string& a : argv) line += " '" + a + "'";
            log_.push_back(line);
            return true;
        });
    }
    // An empty starter is handed back, so the logging lambda, which captures this fixture, cannot
    // be called after the fixture is gone.
    ~EffectButtonTest() override { platform::SetProgramStarter({}); }

    // A button whose press, mouse and click events are written to the log
    // with its name and its Pressed value as the handler sees it.
    TiEffectButtonPro* Button(TiPage* page, const std::string& name, int left, TiEffectButtonStyle style,
                              const std::string& category = {}) {
        // Owned by the form, so tests delete a button only when they need it gone.
        auto* b = new TiEffectButtonPro(&form_);
        b->SetName(name);
        b->SetParent(page);
        b->SetBounds(left, 10, 20, 20);
        b->SetStyle(style);
        b->SetPressCategory(category);
        // Reads Pressed when a handler runs, so the log shows the state as the handler sees it,
        // not as it was set up.
        auto state = [b] { return std::string(b->Pressed() ? " pressed" : ""); };
        b->OnPress = [this, name](platform::Component*) { log_.push_back("press " + name); };
        b->OnMouseDown = [this, name, state](platform::Component*, platform::MouseButton, platform::ShiftState s, int,
                                             int) {
            // The second down of a double click carries ssDouble and is logged as "dbldown".
            log_.push_back(std::string(s & platform::ssDouble ? "dbldown " : "down ") + name + state());
        };
        b->OnMouseUp = [this, name, state](platform::Component*, platform::MouseButton, platform::ShiftState, int,
                                           int) { log_.push_back("up " + name + state()); };
        b->OnClick = [this, name](platform::Component*) { log_.push_back("click " + name); };
        return b;
    }

    void Start() {
        form_.Show();
        host_->Start();
    }

    void Send(platform::NativeMouseEvent::Kind kind, int x, int y, uint64_t time_ms = 0) {
        platform::NativeMouseEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.time_ms = time_ms;
        // Only a down carries the left-button flag. Moves and ups carry no shift state.
        e.shift = kind == platform::NativeMouseEvent::Kind::Down ? static_cast<uint32_t>(platform::ssLeft) : 0u;
        Window().Inject(e);
        app_.ProcessMessages();  // enter and leave follow an emptied queue
    }
    void MoveTo(int x, int y) { Send(platform::NativeMouseEvent::Kind::Move, x, y); }
    // Presses far apart in time unless told otherwise, so that no two make
    // a double click by accident.
    void Down(int x, int y) { Send(platform::NativeMouseEvent::Kind::Down, x, y, press_time_ += 10000); }
    void Up(int x, int y) { Send(platform::NativeMouseEvent::Kind::Up, x, y); }
    // Moving first makes the button hovered before it is pressed, as with a real pointer.
    void Click(int x, int y) {
        MoveTo(x, y);
        Down(x, y);
        Up(x, y);
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log_.begin(), log_.end(), entry)); }

    TiPage* main_;
    // Grows by 10000 with each Down, so presses sent through Down are always 10000 ms apart.
    uint64_t press_time_ = 0;
    Log log_;
};

TEST_F(EffectButtonTest, RadioGroupsSpanTheLayersOfThePageAndKeepCategoriesApart) {
    TiPage* menu = AddPage("menu");
    TiPage* other = AddPage("other");
    // Menu's buttons are shown on main, so they share main's radio groups.
    main_->SetLayerAbove(menu);
    auto* layer_view = Button(menu, "layer_view", 0, ebsRadioButton, "view");
    auto* layer_plain = Button(menu, "layer_plain", 30, ebsRadioButton);
    auto* view = Button(main_, "view", 60, ebsRadioButton, "view");
    auto* plain = Button(main_, "plain", 90, ebsRadioButton);
    auto* mode = Button(main_, "mode", 120, ebsRadioButton, "View");
    auto* box = Button(main_, "box", 150, ebsCheckBox, "view");
    auto* elsewhere = Button(other, "elsewhere", 0, ebsRadioButton, "view");
    // Set pressed beforehand so that any exclusion shows up as a button let go.
    for (TiEffectButtonAbstract* b : {layer_view, layer_plain, mode, box, elsewhere}) b->SetPressed(true);
    host_->SetStartPage(main_);
    Start();

    // Buttons are 20 wide from their left edge and span y 10 to 30, so (65, 15) hits "view" at 60.
    Click(65, 15);
    EXPECT_TRUE(view->Pressed());
    EXPECT_FALSE(layer_view->Pressed()) << "the layer's button shown on this page is in the group";
    EXPECT_TRUE(mode->Pressed()) << "categories are compared exactly";
    EXPECT_TRUE(box->Pressed()) << "only radio buttons take part";
    EXPECT_TRUE(elsewhere->Pressed()) << "another page is another group";
    EXPECT_TRUE(layer_plain->Pressed()) << "the empty category is a group of its own";

    // (95, 15) hits "plain". Its empty category groups it with layer_plain, and "view" is left
    // alone.
    Click(95, 15);
    EXPECT_TRUE(plain->Pressed());
    EXPECT_FALSE(layer_plain->Pressed());
    EXPECT_TRUE(view->Pressed());

    // From code: no exclusion.
    layer_view->SetPressed(true);
    EXPECT_TRUE(view->Pressed());
}

TEST_F(EffectButtonTest, EachStyleOrdersSoundPressAndMouseEventsAsTheFrameworkDoes) {
    auto* sound = new LoggedSound(&form_, log_);
    auto* push = Button(main_, "push", 0, ebsButton);
    auto* repeat = Button(main_, "repeat", 30, ebsButton);
    repeat->SetPressRepeat(true);
    auto* box = Button(main_, "box", 60, ebsCheckBox);
    auto* radio = Button(main_, "radio", 90, ebsRadioButton);
    // One logged sound is shared by all four buttons, so each case's log shows its own sound.
    for (TiEffectButtonAbstract* b : {push, repeat, box, radio}) b->SetSoundPress(sound);
    Start();

    struct Case {
        int x;
        Log expected;
    };
    // Cases run in order on the same buttons. A plain push button presses after the click, on
    // release. Repeating and toggling buttons press before the down. The second radio click finds
    // the button already pressed. The second box click unticks the box.
    const Case cases[] = {
        {5, {"sound", "down push pressed", "click push", "press push", "up push"}},
        {35, {"sound", "press repeat", "down repeat pressed", "click repeat", "up repeat"}},
        {65, {"sound", "press box", "down box pressed", "click box", "up box pressed"}},
        {95, {"sound", "press radio", "down radio pressed", "click radio", "up radio pressed"}},
        // A pressed radio button: only the platform's events.
        {95, {"down radio pressed", "click radio", "up radio pressed"}},
        {65, {"sound", "press box", "down box", "click box", "up box"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        Click(c.x, 15);
        EXPECT_EQ(log_, c.expected) << "at x " << c.x;
    }

    // Other mouse buttons fire only the platform's events.
    log_.clear();
    // Button 1 is not the left button, and this event carries no shift state.
    platform::NativeMouseEvent right;
    right.kind = platform::NativeMouseEvent::Kind::Down;
    right.button = 1;
    right.x = 65;
    right.y = 15;
    Window().Inject(right);
    right.kind = platform::NativeMouseEvent::Kind::Up;
    Window().Inject(right);
    EXPECT_EQ(log_, (Log{"down box", "up box"}));
}

TEST_F(EffectButtonTest, APushButtonReleasedAwayFiresWithoutAClickAndLooksNormalOnceLeft) {
    auto* push = Button(main_, "push", 0, ebsButton);
    Start();
    MoveTo(5, 15);
    EXPECT_TRUE(push->Hovered());
    Down(5, 15);
    EXPECT_TRUE(push->Pressed());
    // Leaving clears pressed and hovered at once, yet the release still presses, because the
    // button was held. No click is logged because the release is away from the button.
    MoveTo(100, 80);
    EXPECT_FALSE(push->Pressed()) << "leaving shows the normal look at once";
    EXPECT_FALSE(push->Hovered());
    log_.clear();
    Up(100, 80);
    EXPECT_EQ(log_, (Log{"press push", "up push"}));
}

TEST_F(EffectButtonTest, RepetitionFollowsTheIntervalOnTheManualClockUntilRelease) {
    struct Case {
        const char* name;
        int interval;  // -1: never written
        uint64_t period;
    };
    // When no interval is written the period is 1000, the repeat timer's default checked at the
    // end of this file.
    for (const Case c : {Case{"hundred", 100, 100}, Case{"unwritten", -1, 1000}}) {
        auto* b = Button(main_, c.name, 0, ebsButton);
        b->SetPressRepeat(true);
        if (c.interval >= 0) b->SetPressInterval(static_cast<uint16_t>(c.interval));
        Start();
        const std::string press = std::string("press ") + c.name;
        log_.clear();
        MoveTo(5, 15);
        Down(5, 15);
        EXPECT_EQ(Count(press), 1) << c.name << ": at the press";
        // One millisecond before the period there is no repeat yet; exactly at the period the
        // second press comes.
        Advance(c.period - 1);
        EXPECT_EQ(Count(press), 1) << c.name;
        Advance(1);
        EXPECT_EQ(Count(press), 2) << c.name << ": one period after the press";
        MoveTo(150, 80);  // leaving changes only the look
        Advance(c.period);
        EXPECT_EQ(Count(press), 3) << c.name;
        Up(150, 80);
        // Five more periods after the release add no press, and the timer is off.
        Advance(c.period * 5);
        EXPECT_EQ(Count(press), 3) << c.name << ": not at the release, nor after it";
        EXPECT_FALSE(b->RepeatTimer().Enabled());
        // Deleted so the next case's button, at the same place, is the only one hit.
        delete b;
    }

    // A period of 0 written never ticks.
    auto* zero = Button(main_, "zero", 0, ebsButton);
    zero->SetPressRepeat(true);
    zero->SetPressInterval(0);
    log_.clear();
    MoveTo(5, 15);
    Down(5, 15);
    // With an interval of 0, only the press on the down is logged, however long the button is
    // held.
    Advance(10000);
    EXPECT_EQ(Count("press zero"), 1);
    Up(5, 15);
    delete zero;

    // A handler that turns the repetition off while the button is held
    // does not leave it running after the release.
    auto* changed = Button(main_, "changed", 0, ebsButton);
    changed->SetPressRepeat(true);
    changed->SetPressInterval(100);
    // The first call, on the down, turns repetition off. The release still presses once more, as
    // for a plain button.
    changed->OnPress = [&](platform::Component*) {
        log_.push_back("press changed");
        changed->SetPressRepeat(false);
    };
    log_.clear();
    MoveTo(5, 15);
    Down(5, 15);
    Up(5, 15);
    Advance(1000);
    EXPECT_FALSE(changed->RepeatTimer().Enabled());
    EXPECT_EQ(Count("press changed"), 2);  // the press, and the release of a plain button
}

TEST_F(EffectButtonTest, ADoubleClickPressesTwiceAndCheckBoxesKeepTheirStateAcrossLeaveAndHide) {
    auto* box = Button(main_, "box", 0, ebsCheckBox);
    auto* push = Button(main_, "push", 30, ebsButton);
    TiPage* second = AddPage("second");
    Start();

    MoveTo(5, 15);
    // Times 200 ms apart make a double click. The fixture's Down would have put them 10000 ms
    // apart.
    Send(platform::NativeMouseEvent::Kind::Down, 5, 15, 50000);
    Up(5, 15);
    Send(platform::NativeMouseEvent::Kind::Down, 5, 15, 50200);
    Up(5, 15);
    EXPECT_EQ(Count("press box"), 2);
    // Only the second down of the pair is a double click. Each down still toggles, so the box is
    // pressed twice.
    EXPECT_EQ(Count("dbldown box"), 1);
    EXPECT_FALSE(box->Pressed()) << "toggled twice";

    MoveTo(35, 15);
    Send(platform::NativeMouseEvent::Kind::Down, 35, 15, 60000);
    Up(35, 15);
    Send(platform::NativeMouseEvent::Kind::Down, 35, 15, 60200);
    Up(35, 15);
    EXPECT_EQ(Count("press push"), 2);

    // The box was left unpressed by the double click, so this click ticks it. Leaving afterwards
    // keeps it ticked.
    Click(5, 15);
    MoveTo(150, 80);
    EXPECT_TRUE(box->Pressed());
    // Hidden while held: a push button lets go, a check box stays ticked.
    MoveTo(35, 15);
    Down(35, 15);
    // The page change completes at the director's tick, so the state is checked after DoTick.
    host_->ShowPage(second);
    director_->DoTick();
    ASSERT_EQ(host_->ActivePage(), second);
    EXPECT_FALSE(push->Pressed());
    EXPECT_FALSE(push->Hovered());
    EXPECT_TRUE(box->Pressed());
    Up(35, 15);
}

TEST_F(EffectButtonTest, ThePressActionRunsItsStepsInOrder) {
    TempDir temp;
    // A base folder with a blank: the parameter still reaches the program
    // as one argument.
    const std::string base = temp / "my base";
    // The base folder name holds a blank, and the program is placed under it.
    ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((base + "/tools").c_str(), 0700), 0);
    const std::string program = base + "/tools/run.sh";
    const std::string script = "#!/bin/sh\n";
    platform::WriteFileBytes(program, std::vector<uint8_t>(script.begin(), script.end()));
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    // The program entry is looked up under the loader's base folder. Its backslash separator
    // reaches the program as "/", as the expected path shows.
    host_->Loader().SetBaseDir(base);

    TiPage* second = AddPage("second");
    second->AfterShow = [this](TiPage*) { log_.push_back("shown second"); };
    auto* b = Button(main_, "b", 0, ebsButton);
    // The mouse and click handlers are cleared, so only the press handler and the press actions
    // write to the log.
    b->OnMouseDown = nullptr;
    b->OnMouseUp = nullptr;
    b->OnClick = nullptr;
    auto* target = new ScrollTarget(&form_, log_);
    b->SetOnPressMenu(new LoggedMenuItem(&form_, log_));
    b->SetOnPressScrollControl(target);
    b->SetOnPressScrollStyle(ssUp);
    b->SetOnPressPage(second);
    b->SetOnPressURL("www.kalmira.example");
    b->SetOnPressExecute("tools\\run.sh");
    b->SetOnPressExecuteParameters("notes.txt");
    host_->SetStartPage(main_);
    Start();

    Click(5, 15);
    director_->DoTick();
    // Expected order: the press handler, then the menu eject, the scroll, the link, the program,
    // and finally the page, shown only after the tick.
    EXPECT_EQ(log_, (Log{"press b", "eject", "scroll 0,-20", "start 'xdg-open' 'http://www.kalmira.example'",
                         "start '" + program + "' '" + base + "/notes.txt'", "shown second"}));
    EXPECT_EQ(host_->ActivePage(), second);

    // A page outside any host is not changed to; a removed target is forgotten.
    TiPage stray;
    // Page, link and program are cleared or pointed away, so only the press handler and the eject
    // still log.
    b->SetOnPressPage(&stray);
    b->SetOnPressURL({});
    b->SetOnPressExecute({});
    // Deleting the scroll target clears the button's reference to it, so a later press does not
    // scroll.
    delete target;
    EXPECT_EQ(b->OnPressScrollControl(), nullptr);
    log_.clear();
    b->DoPress(b);
    EXPECT_EQ(log_, (Log{"press b", "eject"}));
}

TEST_F(EffectButtonTest, LinksGetTheWebSchemeUnlessTheyHaveAScheme) {
    auto* b = Button(main_, "link", 0, ebsButton);
    b->OnPress = nullptr;
    const std::pair<std::string, std::string> cases[] = {
        {"www.kalmira.example", "http://www.kalmira.example"},
        {"http://kalmira.example", "http://kalmira.example"},
        {"mailto:biuro@kalmira.example", "mailto:biuro@kalmira.example"},
        {"HTTP://KALMIRA.EXAMPLE", "HTTP://KALMIRA.EXAMPLE"},
        {"https://kalmira.example", "https://kalmira.example"},
    };
    for (const auto& [url, opened] : cases) {
        log_.clear();
        b->SetOnPressURL(url);
        b->DoPress(b);
        EXPECT_EQ(log_, Log{"start 'xdg-open' '" + opened + "'"}) << url;
    }
}

TEST_F(EffectButtonTest, AProgramEntryHoldingAnAddressIsNeverLookedUpInTheLoadersFolder) {
    // Executable files planted where the address, taken as a file name in
    // the loader's folder, would be found.
    TempDir base;
    // Folders are made so that the planted files below can sit at those paths.
    for (const char* folder : {"HTTP:", "HTTP:/WWW.KALMIRA.EXAMPLE"}) ASSERT_EQ(::mkdir((base / folder).c_str(), 0700), 0);
    for (const char* planted : {"HTTP:/WWW.KALMIRA.EXAMPLE/X", "WWW.KALMIRA.EXAMPLE"}) {
        const std::string script = "#!/bin/sh\n";
        platform::WriteFileBytes(base / planted, std::vector<uint8_t>(script.begin(), script.end()));
        ASSERT_EQ(::chmod((base / planted).c_str(), 0755), 0);
    }
    host_->Loader().SetBaseDir(base.Path());
    auto* b = Button(main_, "program", 0, ebsButton);
    b->OnPress = nullptr;
    const std::pair<std::string, std::string> cases[] = {
        {"http://www.kalmira.example/x", "http://www.kalmira.example/x"},
        {"www.kalmira.example", "http://www.kalmira.example"},
    };
    // Both entries open as web addresses through xdg-open. Neither of the executable files planted
    // under the base folder is started.
    for (const auto& [entry, opened] : cases) {
        log_.clear();
        b->SetOnPressExecute(entry);
        b->DoPress(b);
        EXPECT_EQ(log_, Log{"start 'xdg-open' '" + opened + "'"}) << entry;
    }
}

TEST_F(EffectButtonTest, WritingStyleOrStateFromCodeRunsNoAction) {
    struct Case {
        bool pressed, hovered;
        TiEffectButtonStyle from, to;
        bool pressed_after;
    };
    // Changing a pressed check box to a push button keeps it pressed only while hovered. A radio
    // button turning into a check box stays pressed.
    const Case cases[] = {
        {true, false, ebsCheckBox, ebsButton, false},  // a push button cannot stay down untouched
        {true, true, ebsCheckBox, ebsButton, true},
        {true, false, ebsRadioButton, ebsCheckBox, true},
        {true, false, ebsButton, ebsButton, false},
    };
    // Every case shares one logged sound, so any sound or press from code would show up in the
    // log.
    auto* sound = new LoggedSound(&form_, log_);
    for (const Case& c : cases) {
        TiEffectButtonPro b;
        b.SetSoundPress(sound);
        b.OnPress = [this](platform::Component*) { log_.push_back("press"); };
        b.SetStyle(c.from);
        b.SetPressed(c.pressed);
        b.SetHovered(c.hovered);
        b.SetStyle(c.to);
        EXPECT_EQ(b.Pressed(), c.pressed_after) << c.from << "->" << c.to << " hovered " << c.hovered;
    }
    // None of the style or state writes played the sound or ran the press handler.
    EXPECT_TRUE(log_.empty());

    TiEffectButtonPro b;
    EXPECT_EQ(b.Cursor(), 1113);
    // PressInterval reads 0 while the timer defaults to 1000. Writing the interval sets the timer,
    // as the next lines show.
    EXPECT_EQ(b.PressInterval(), 0);
    EXPECT_EQ(b.RepeatTimer().Interval(), 1000u);
    b.SetPressInterval(100);
    EXPECT_EQ(b.RepeatTimer().Interval(), 100u);
}

}  // namespace
