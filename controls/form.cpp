#include "controls/form.h"

#include <algorithm>
#include <cstdio>

#include "controls/control.h"
#include "controls/pages.h"
#include "controls/timer.h"
#include "controls/win_control.h"
#include "pixel/window_bitmap.h"
#include "platform/files.h"
#include "platform/instance_channel.h"
#include "platform/single_instance.h"

namespace {

platform::Application* App() { return platform::Application::Current(); }

}  // namespace

std::unique_ptr<platform::WindowPicture> TiForm::CreatePicture() { return std::make_unique<TiWindowBitmap>(); }

TiForm::TiForm(platform::Component* owner) : Form(owner) {
    if (platform::DisplayModes* modes = Modes()) saved_mode_ = modes->SavedDisplayMode();
    platform::Application* app = App();
    if (app && !app->OnIdle) {
        app->OnIdle = [this](bool& done) { Start(done); };
        start_hooked_ = true;
    }
}

TiForm::~TiForm() {
    Unhook();
    if (resolution_ != rOriginal) {
        if (platform::DisplayModes* modes = Modes()) modes->ChangeDisplayMode(saved_mode_);
    }
    if (HasWindow()) Window().OnActivate = nullptr;
}

platform::DisplayModes* TiForm::Modes() const {
    platform::Application* app = App();
    return app ? platform::DisplayModesOf(app->GetBackend()) : nullptr;
}

void TiForm::Unhook() {
    if (!start_hooked_) return;
    start_hooked_ = false;
    if (platform::Application* app = App()) app->OnIdle = nullptr;
}

void TiForm::SetResolution(TiResolution resolution) {
    if (resolution == resolution_) return;
    resolution_ = resolution;
    const int width = Width(), height = Height();
    ApplyResolution();
    SetStayOnTop(resolution != rOriginal);
    SetBounds(Left(), Top(), width, height);
    CenterOnScreen();
    if (OnResolutionChange) OnResolutionChange(this);
}

void TiForm::CenterOnScreen() {
    platform::Application* app = App();
    if (!app) return;
    const platform::ScreenRect screen = app->GetBackend().Screen();
    // Division truncates toward zero: a screen narrower than the window
    // gives a negative left edge.
    SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
}

void TiForm::ApplyResolution() {
    platform::DisplayModes* modes = Modes();
    if (!modes) return;
    std::optional<platform::DisplayMode> target;
    switch (resolution_) {
    case rOriginal: target = saved_mode_; break;
    case r640x480: target = platform::BestDisplayMode(*modes, saved_mode_, 640, 480); break;
    case r800x600: target = platform::BestDisplayMode(*modes, saved_mode_, 800, 600); break;
    case r1024x768: target = platform::BestDisplayMode(*modes, saved_mode_, 1024, 768); break;
    }
    if (target) modes->ChangeDisplayMode(*target);
}

void TiForm::Start(bool& done) {
    Unhook();
    if (single_run_ && !platform::ClaimSingleInstance()) {
        // The running copy shows its window instead of this one.
        platform::AskRunningCopyToRaise(platform::ExeFileName());
        done = true;
        if (platform::Application* app = App()) app->Terminate();
        return;
    }
    if (single_run_) ListenForLaterStarts();
    if (BeforeStart) BeforeStart(this);
    Show();
    // A host that has started already (the one the entry started) does nothing.
    for (platform::Control* child : Children()) {
        if (auto* pages = dynamic_cast<TiPages*>(child)) pages->Start();
    }
    // The window's first picture goes out now, not when the loop next runs
    // empty: animations that the start set going then move in a window
    // already shown, and what their first ticks reveal is drawn after it.
    UpdateWindow();
    if (AfterStart) AfterStart(this);
    done = true;
}

void TiForm::ActivateApp(bool active) {
    active_ = active;
    // Leaving the application gives the desktop its own mode back; coming
    // back does not switch again.
    if (!active && resolution_ != rOriginal) SetResolution(rOriginal);
    if (OnActiveChange) OnActiveChange(this);
}

void TiForm::RegisterTimer(TiTimer* timer) {
    if (!HasTimer(timer)) timers_.push_back(timer);
}

void TiForm::UnregisterTimer(TiTimer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

bool TiForm::HasTimer(const TiTimer* timer) const {
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

void TiForm::RearmTimers() {
    for (TiTimer* timer : timers_) timer->Rearm(WindowHandle());
}

void TiForm::ListenForLaterStarts() {
    try {
        raise_channel_ = std::make_unique<platform::RaiseChannel>(platform::ExeFileName(), WindowHandle(), kRaiseMessage);
    } catch (const std::exception& error) {
        // The program runs on; only a second start cannot call it forward.
        std::fprintf(stderr, "Kalmira: a later start cannot bring this window to the front: %s\n", error.what());
    }
}

void TiForm::HandleMessage(const platform::Message& message) {
    if (message.msg == kRaiseMessage) {
        RestoreAndRaise();
        return;
    }
    if (message.msg != kTickMessage) return;
    // The first parameter names the timer; it is only compared, never
    // followed, until it is found among the registered ones.
    const auto* named = reinterpret_cast<const TiTimer*>(message.wparam);
    if (HasTimer(named)) {
        const_cast<TiTimer*>(named)->Fire();
        return;
    }
    const std::vector<TiTimer*> all = timers_;
    for (TiTimer* timer : all) {
        if (HasTimer(timer)) timer->Fire();
    }
}

void TiForm::ShowingChanging(bool showing) {
    RearmTimers();
    // Activation can only come to a window that is shown; the window exists
    // from here on.
    if (showing) Window().OnActivate = [this](bool active) { ActivateApp(active); };
}

void TiForm::MouseWheelMessage(const platform::MouseMessage& m) {
    for (platform::Control* child : Children()) {
        if (auto* control = dynamic_cast<TiControl*>(child)) {
            control->MouseWheel(m);
        } else if (auto* window = dynamic_cast<TiWinControl*>(child)) {
            window->MouseWheel(m);
        }
    }
}
