#pragma once
// TiForm: the main window class of the framework. It starts the program at
// the first idle moment (single-instance check, placement, showing, page
// hosts), switches the display mode the window asks for, reports the
// application's activation, keeps the list of TiTimers that tick on it and
// turns their tick messages into calls on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/control.h"
#include "platform/display_modes.h"
#include "platform/form.h"

class TiTimer;
namespace platform {
class RaiseChannel;
}

// Screen mode a form wants; rOriginal is the desktop's own.
enum TiResolution { rOriginal, r640x480, r800x600, r1024x768 };

class TiForm : public platform::Form {
public:
    // The tick message a timer's worker posts (WM_USER + 435).
    static constexpr uint32_t kTickMessage = 1459;
    // A later start of the program asks this copy's window to the front.
    static constexpr uint32_t kRaiseMessage = 1460;

    // Reads the desktop's saved display mode and, unless the application's
    // idle notification is taken, installs the start step there.
    explicit TiForm(platform::Component* owner = nullptr);
    // Gives the desktop its saved mode back when another one was set.
    ~TiForm() override;

    // True while the application is the active one.
    bool Active() const { return active_; }
    TiResolution Resolution() const { return resolution_; }
    // Switches the display (ApplyResolution), makes the window stay on top
    // for any mode but rOriginal, keeps its size, centres it and fires
    // OnResolutionChange. Writing the current value does nothing.
    void SetResolution(TiResolution resolution);
    bool SingleRun() const { return single_run_; }
    void SetSingleRun(bool single_run) { single_run_ = single_run; }

    platform::NotifyEvent BeforeStart;
    platform::NotifyEvent AfterStart;
    platform::NotifyEvent OnResolutionChange;
    platform::NotifyEvent OnActiveChange;

    // Places the window at the centre of the whole primary screen.
    void CenterOnScreen();
    // Switches to the mode for Resolution: the saved mode for rOriginal,
    // else the best listed mode of the size (see BestDisplayMode). Without a
    // match, or on a back end that cannot switch, nothing changes.
    void ApplyResolution();
    // The start step, run once from the idle notification: unhooks itself;
    // with SingleRun ends the application when another copy runs; otherwise
    // BeforeStart, show, start every page host among the direct children in
    // child order, present the window's first picture, AfterStart. Sets done
    // in both cases.
    void Start(bool& done);
    // The application's activation (the window system's focus change).
    void ActivateApp(bool active);
    const platform::DisplayMode& SavedDisplayMode() const { return saved_mode_; }

    void RegisterTimer(TiTimer* timer);
    void UnregisterTimer(TiTimer* timer);
    // Hands the current window handle to every registered timer and lets
    // each running one post again.
    void RearmTimers();
    bool HasTimer(const TiTimer* timer) const;

    void HandleMessage(const platform::Message& message) override;
    // The wheel goes to the form, which passes it down to its framework children.
    void MouseWheelMessage(const platform::MouseMessage& m) override;

protected:
    void ShowingChanging(bool showing) override;
    std::unique_ptr<platform::WindowPicture> CreatePicture() override;

private:
    platform::DisplayModes* Modes() const;
    void Unhook();
    // Lets a later start of the program bring this window to the front.
    void ListenForLaterStarts();

    std::vector<TiTimer*> timers_;
    platform::DisplayMode saved_mode_;
    TiResolution resolution_ = rOriginal;
    bool single_run_ = false;
    bool active_ = false;
    bool start_hooked_ = false;
    std::unique_ptr<platform::RaiseChannel> raise_channel_;
};
