#pragma once
// The desktop back end: SDL2 for the window, input and the event queue.
// At a display scale N (platform/display_scale.h) the framework sees a
// screen N times smaller: every position, size and screen area it is given
// or gives is in screen pixels divided by N, and its window shows each pixel
// as an N x N block.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include <SDL.h>

#include "platform/backend.h"
#include "platform/display_modes.h"

struct _XDisplay;

namespace platform {

class SdlBackend : public Backend, public DisplayModes {
public:
    // requested_scale: the display scale from the command line; without it
    // GDK_SCALE or the X resource Xft.dpi decide.
    explicit SdlBackend(std::optional<int> requested_scale = std::nullopt);
    ~SdlBackend() override;

    std::string Name() const override { return "sdl"; }
    uint64_t NowMs() override;
    void SleepMs(uint32_t ms, const std::atomic<bool>* cancel = nullptr) override;
    void InterruptSleeps() override;
    void PumpEvents(int timeout_ms) override;
    void Wake() override;
    // Always to stderr; while the application runs (not after its loop has
    // ended) also in a message box.
    void ShowError(const std::string& title, const std::string& message) override;
    std::unique_ptr<NativeWindow> CreateWindow(const std::string& title, int width, int height) override;
    ScreenRect Screen() override;
    // From the X server (XQueryPointer) when the display is X11: SDL's
    // global mouse state can be stale under synthetic input.
    Point PointerOnScreen() override;
    // From the X server's root window when the display is X11.
    std::vector<uint8_t> CaptureScreen(const ScreenRect& area) override;
    bool ScreenPixel(Point at, uint8_t bgr[3]) override;
    // The desktop's own pixel under the pointer, not its block's.
    bool PixelUnderPointer(uint8_t bgr[3]) override;
    int Scale() const { return scale_; }

    // The modes of the first display. SDL switches modes only for its own
    // full-screen windows, so a change of the desktop's mode is refused
    // unless it asks for the mode the display has already.
    bool EnumDisplayMode(int index, DisplayMode& mode) override;
    DisplayMode SavedDisplayMode() override;
    bool ChangeDisplayMode(const DisplayMode& mode) override;

private:
    void DeliverMouse(const SDL_Event& event);
    // Delivers a mouse event at in_window (window pixels) to our window with
    // that id, noting where a move put the pointer on the screen (and, for
    // SDL's own reports, where the window stood then).
    void SendMouse(uint32_t window_id, NativeMouseEvent m, Point in_window, bool from_sdl);
    // SDL reports a motion only when the pointer's place in the window
    // differs from the last one it saw. A window that moved under a held
    // button (a drag) leaves that place stale, so a later jump can land on
    // the same window coordinates and go unreported. While a button is
    // held and the window has moved since SDL's last report, the pointer's
    // screen position is read from the X server and a move is delivered
    // when it differs from the last one delivered.
    void CatchUpWithPointer();
    // Where the pointer is, in screen pixels.
    Point RealPointer();
    // Reads what of area lies on the X screen into pixels (laid out as
    // CaptureScreen gives them); false when nothing could be read.
    bool ReadRootWindow(const ScreenRect& area, std::vector<uint8_t>& pixels);
    // Sleeps until SDL's X connection has input, Wake is called or the
    // time is up (-1: no limit).
    void WaitForInput(int timeout_ms);

    Point last_move_on_screen_{};  // in screen pixels, before the scale
    Point window_at_sdl_move_{};
    _XDisplay* x_display_ = nullptr;  // for the pointer, when the display is X11
    int scale_ = 1;
    // On X11 the loop waits on SDL's connection and on wake_fd_ itself: a
    // wake through SDL would travel to the X server and back every tick.
    // Until the first window exists (and off X11) SDL waits, woken by
    // wake_event_.
    std::atomic<int> x_events_fd_{-1};
    int wake_fd_ = -1;
    uint32_t wake_event_ = 0;
    std::mutex sleep_mutex_;
    std::condition_variable sleep_interrupted_;
};

}  // namespace platform
