/*
 * Tests TiForm on the headless backend: its start step, the single-run guard, centring, choosing
 * and restoring display modes, and reading and writing its declaration. The fixture's Application
 * owns the backend, and the test keeps a raw pointer to it to set screen size and display modes
 * and to read back mode changes. MakeForm builds a form that logs its start, resolution and
 * activation events into events_. RunIdle calls the idle handler once, as the message loop would,
 * and returns the done flag that handler set, so each test controls exactly when the form starts.
 */
#include "controls/form.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/form_classes.h"
#include "controls/page.h"
#include "controls/pages.h"
#include "platform/declaration.h"
#include "platform/component_reader.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "platform/single_instance.h"
#include "support/temp_dir.h"

namespace {

using platform::DisplayMode;

class FormTest : public ::testing::Test {
protected:
    // backend_ is initialised before app_, so app_ takes ownership of that same object while the
    // raw pointer stays usable for the whole test.
    FormTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {}

    // A form of the presentation's size, recording its events in order.
    std::unique_ptr<TiForm> MakeForm() {
        auto form = std::make_unique<TiForm>();
        form->SetBounds(0, 0, 850, 650);
        TiForm* f = form.get();
        // Each start handler logs whether the window was already showing, which lets tests see
        // that BeforeStart runs while the form is hidden.
        f->BeforeStart = [this, f](platform::Component*) {
            events_.push_back(std::string("BeforeStart shown=") + (f->Showing() ? "1" : "0"));
        };
        f->AfterStart = [this, f](platform::Component*) {
            events_.push_back(std::string("AfterStart shown=") + (f->Showing() ? "1" : "0"));
        };
        f->OnResolutionChange = [this](platform::Component*) { events_.push_back("ResolutionChange"); };
        f->OnActiveChange = [this, f](platform::Component*) {
            events_.push_back(std::string("ActiveChange ") + (f->Active() ? "1" : "0"));
        };
        return form;
    }
    platform::HeadlessWindow& WindowOf(TiForm& form) { return dynamic_cast<platform::HeadlessWindow&>(form.Window()); }
    bool RunIdle() {
        bool done = false;
        // With no idle handler hooked, done stays false and nothing runs.
        if (app_.OnIdle) app_.OnIdle(done);
        return done;
    }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::vector<std::string> events_;
};

TEST_F(FormTest, StartRunsOnceAtTheFirstIdleAndStartsThePageHosts) {
    std::unique_ptr<TiForm> form = MakeForm();
    // Two page hosts, one started by hand and one left waiting; the replaced AfterStart checks
    // that the start step has started the waiting one before it runs.
    auto* started = new TiPages(form.get());
    started->SetParent(form.get());
    auto* waiting = new TiPages(form.get());
    waiting->SetParent(form.get());
    started->Start();
    form->AfterStart = [&](platform::Component*) {
        events_.push_back(std::string("AfterStart hosts=") + (waiting->Started() ? "1" : "0"));
    };

    ASSERT_TRUE(app_.OnIdle);
    // A true result means the start step set the idle handler's done flag.
    EXPECT_TRUE(RunIdle());
    EXPECT_EQ(events_, (std::vector<std::string>{"BeforeStart shown=0", "AfterStart hosts=1"}));
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(WindowOf(*form).Visible());
    EXPECT_FALSE(app_.OnIdle);  // unhooked: the start step runs once
    EXPECT_FALSE(app_.Terminated());
}

// The first picture goes to the window inside the start step, before
// AfterStart, also when every page host started while the window was
// hidden (nothing else would present it before the loop runs).
TEST_F(FormTest, TheStartStepPresentsTheFirstPictureBeforeAfterStart) {
    std::unique_ptr<TiForm> form = MakeForm();
    auto* host = new TiPages(form.get());
    host->SetParent(form.get());
    host->SetBounds(0, 0, 850, 650);
    auto* page = new TiPage(form.get());
    page->SetParent(host);
    page->SetBounds(0, 0, 850, 650);
    page->SetColor(0x2040C0);
    host->Start();  // as the entry does, while the window is hidden
    std::vector<uint8_t> pixel;
    form->AfterStart = [&](platform::Component*) {
        const std::vector<uint8_t> shot = WindowOf(*form).Snapshot();
        // The snapshot holds 3 bytes per pixel in rows 850 pixels wide, so row 300, column 400
        // begins at (300 * 850 + 400) * 3 = 766200.
        const size_t at = (size_t{300} * 850 + 400) * 3;
        pixel.assign(shot.begin() + static_cast<std::ptrdiff_t>(at), shot.begin() + static_cast<std::ptrdiff_t>(at + 3));
    };
    EXPECT_TRUE(RunIdle());
    // The page colour 0x2040C0 is expected back as the bytes 0x20, 0x40, 0xC0 in that order.
    EXPECT_EQ(pixel, (std::vector<uint8_t>{0x20, 0x40, 0xC0}));
}

TEST_F(FormTest, ATakenIdleHandlerKeepsTheFormHidden) {
    int idles = 0;
    // An idle handler is already set before the form is built, so the form does not install its
    // own, and its start step never runs.
    app_.OnIdle = [&](bool&) { ++idles; };
    std::unique_ptr<TiForm> form = MakeForm();
    RunIdle();
    EXPECT_EQ(idles, 1);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(form->Showing());
}

TEST_F(FormTest, AFormDestroyedBeforeItsStartLeavesNoIdleHandler) {
    // A form destroyed before its first idle must unhook its handler, or the loop would later call
    // into a freed form.
    MakeForm().reset();
    EXPECT_FALSE(app_.OnIdle);
}

TEST_F(FormTest, SingleRunEndsASecondCopyBeforeItShows) {
    TempDir runtime;
    // XDG_RUNTIME_DIR is pointed at a fresh temporary directory for this test; the old value is
    // kept so it can be put back afterwards.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);

    // Another process of this very executable holds the guard.
    int ready[2];
    // The child sends one byte over this pipe, 'y' if it took the guard and 'n' if not, so the
    // parent waits until the guard is really held.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::SingleInstance guard;
        const char answer = guard.Acquire(platform::ExeFileName()) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        // The child holds the guard until the parent kills it with SIGKILL.
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(answer, 'y');

    std::unique_ptr<TiForm> form = MakeForm();
    form->SetSingleRun(true);
    // The idle handler still reports done, even though the start ended the application instead of
    // showing the form.
    EXPECT_TRUE(RunIdle());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The environment is restored before the checks, so a failed expectation cannot leak the
    // temporary directory into later tests.
    if (old) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");

    EXPECT_TRUE(app_.Terminated());
    EXPECT_TRUE(events_.empty());  // BeforeStart never ran
    EXPECT_FALSE(form->Showing());
}

TEST_F(FormTest, CenterOnScreenTruncatesTowardZero) {
    const struct {
        int screen_width, screen_height, left, top;
    } cases[] = {
        {1024, 768, 87, 59},
        {800, 600, -25, -25},  // narrower than the window
        {801, 651, -24, 0},    // -49 div 2 is -24, not -25
        {850, 650, 0, 0},
    };
    std::unique_ptr<TiForm> form = MakeForm();
    for (const auto& c : cases) {
        // The same form is centred again for each case; only its position may change, never its
        // size.
        backend_->SetScreenSize(c.screen_width, c.screen_height);
        form->CenterOnScreen();
        EXPECT_EQ(form->Left(), c.left) << c.screen_width;
        EXPECT_EQ(form->Top(), c.top) << c.screen_height;
        EXPECT_EQ(form->Width(), 850);
        EXPECT_EQ(form->Height(), 650);
    }
}

TEST_F(FormTest, BestModeFollowsTheListInOrder) {
    const DisplayMode saved{1024, 768, 32, 60};
    const struct {
        std::vector<DisplayMode> modes;
        bool found;
        DisplayMode best;
    } cases[] = {
        {{{800, 600, 16, 60}, {800, 600, 32, 60}, {800, 600, 32, 75}, {640, 480, 32, 60}}, true, {800, 600, 32, 60}},
        // Each condition is against the best so far: a lower frequency can
        // no longer win once a higher one was taken, even with more bits.
        {{{800, 600, 16, 60}, {800, 600, 32, 56}}, true, {800, 600, 16, 60}},
        {{{800, 600, 32, 56}, {800, 600, 16, 60}}, true, {800, 600, 32, 56}},
        {{{800, 600, 32, 0}}, true, {800, 600, 32, 0}},
        {{{800, 600, 32, 75}, {640, 480, 32, 60}}, false, {}},
        {{}, false, {}},
    };
    for (const auto& c : cases) {
        backend_->SetDisplayModes(c.modes);
        // Every case asks for 800x600 against the same saved desktop mode, so only the order and
        // content of the backend's mode list differ between cases.
        const std::optional<DisplayMode> best = platform::BestDisplayMode(*backend_, saved, 800, 600);
        ASSERT_EQ(best.has_value(), c.found) << c.modes.size();
        if (best) {
            EXPECT_EQ(*best, c.best) << best->bits_per_pixel << " " << best->frequency;
        }
    }
}

TEST_F(FormTest, ResolutionSwitchesKeepsSizeCentresAndStaysOnTop) {
    // The list has no 1024x768 entry, so asking for r1024x768 below finds no mode to switch to.
    backend_->SetDisplayModes({{800, 600, 32, 60}, {640, 480, 32, 60}});
    std::unique_ptr<TiForm> form = MakeForm();
    // The form has already recorded the headless backend's desktop mode, which rOriginal later
    // switches back to.
    EXPECT_EQ(form->SavedDisplayMode(), (DisplayMode{1024, 768, 32, 60}));

    form->SetResolution(r800x600);
    EXPECT_EQ(backend_->DisplayModeChanges(), (std::vector<DisplayMode>{{800, 600, 32, 60}}));
    EXPECT_TRUE(WindowOf(*form).StayOnTop());
    // Centring the 850-wide window on an 800-wide screen gives (800 - 850) / 2 = -25.
    EXPECT_EQ(form->Left(), -25);
    EXPECT_EQ(form->Width(), 850);
    form->SetResolution(r800x600);  // the same value: nothing happens
    EXPECT_EQ(events_, std::vector<std::string>{"ResolutionChange"});

    // No mode of that size: the display stays, the rest still happens.
    form->SetResolution(r1024x768);
    EXPECT_EQ(backend_->DisplayModeChanges().size(), 1u);
    EXPECT_TRUE(WindowOf(*form).StayOnTop());
    // The switch that found no mode still raised a second ResolutionChange.
    EXPECT_EQ(events_.size(), 2u);

    form->SetResolution(rOriginal);
    EXPECT_EQ(backend_->DisplayModeChanges().back(), (DisplayMode{1024, 768, 32, 60}));
    EXPECT_FALSE(WindowOf(*form).StayOnTop());
    // Back on the 1024-wide desktop, the window is centred again at (1024 - 850) / 2 = 87.
    EXPECT_EQ(form->Left(), 87);
}

TEST_F(FormTest, LeavingTheApplicationRestoresTheDesktopMode) {
    backend_->SetDisplayModes({{800, 600, 32, 60}});
    std::unique_ptr<TiForm> form = MakeForm();
    // The form is started first, and the start events are cleared, so only resolution and
    // activation events remain to be compared.
    RunIdle();
    events_.clear();
    form->SetResolution(r800x600);
    WindowOf(*form).InjectActivation(true);
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(form->Resolution(), r800x600);  // activation does not switch
    WindowOf(*form).InjectActivation(false);
    EXPECT_FALSE(form->Active());
    // Losing activation drops the form back to rOriginal; that ResolutionChange is logged before
    // ActiveChange 0.
    EXPECT_EQ(form->Resolution(), rOriginal);
    EXPECT_EQ(backend_->DisplayModeChanges().back(), (DisplayMode{1024, 768, 32, 60}));
    EXPECT_EQ(events_, (std::vector<std::string>{"ResolutionChange", "ActiveChange 1", "ResolutionChange",
                                                 "ActiveChange 0"}));
    WindowOf(*form).InjectActivation(true);
    // Reactivating does not switch back to 800x600, so the count of mode changes stays at two.
    EXPECT_EQ(backend_->DisplayModeChanges().size(), 2u);
}

TEST_F(FormTest, DestructionGivesTheDesktopItsModeBack) {
    backend_->SetDisplayModes({{640, 480, 32, 60}});
    std::unique_ptr<TiForm> form = MakeForm();
    form->SetResolution(r640x480);
    form.reset();
    EXPECT_EQ(backend_->DisplayModeChanges(),
              (std::vector<DisplayMode>{{640, 480, 32, 60}, {1024, 768, 32, 60}}));
    // A form that never switched leaves the display alone.
    MakeForm().reset();
    // Still two changes: the second form never switched, so its destruction made no change.
    EXPECT_EQ(backend_->DisplayModeChanges().size(), 2u);
}

TEST_F(FormTest, DeclaredPropertiesAndEvents) {
    platform::ClassRegistry registry;
    // The registry lets the reader and writer look up TiForm by its class name.
    RegisterFormClasses(registry);
    backend_->SetDisplayModes({{800, 600, 32, 60}});
    int before = 0;
    platform::HandlerTable handlers;
    // The declaration's BeforeStart value names this handler, and the reader resolves it through
    // the table.
    handlers.Add<void(platform::Component*)>("form_before", [&](platform::Component*) { ++before; });
    const char* text =
        "object main: TiForm\n  Width = 850\n  Height = 650\n  Resolution = r800x600\n  SingleRun = True\n"
        "  BeforeStart = form_before\nend\n";
    TiForm form;
    // The parsed text is applied to an existing form, so setting Resolution switches the display
    // and re-centres the window while it is being read.
    platform::ReadDeclaration(form, platform::ParseDeclaration(text, "form.txt"), "form.txt", &handlers, registry);
    EXPECT_EQ(form.Resolution(), r800x600);
    EXPECT_TRUE(form.SingleRun());
    EXPECT_EQ(form.Width(), 850);
    form.BeforeStart(&form);
    EXPECT_EQ(before, 1);
    // Writing Resolution centred the window on the 800x600 screen.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(form, registry)),
              "object main: TiForm\n  Left = -25\n  Top = -25\n" + std::string(text).substr(20));
}

}  // namespace
