#pragma once
// What a back end gives the application object: a clock, sleeping, and a
// way to wait for native input or a wake-up from another thread. The real
// back end ("sdl") drives a window on the desktop; "headless" keeps
// everything in memory with a clock that only moves when told to.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/native_window.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string Name() const = 0;

    // Milliseconds on a monotonic clock. Safe from any thread.
    virtual uint64_t NowMs() = 0;
    // Sleeps the calling thread for ms milliseconds of this back end's clock,
    // or until cancel (when given) is true and InterruptSleeps() is called.
    virtual void SleepMs(uint32_t ms, const std::atomic<bool>* cancel = nullptr) = 0;
    virtual void InterruptSleeps() = 0;

    // Delivers pending native events and waits up to timeout_ms (-1: until
    // something happens, 0: not at all) for more or for Wake().
    virtual void PumpEvents(int timeout_ms) = 0;
    // Ends a PumpEvents wait early. Safe from any thread.
    virtual void Wake() = 0;

    // The standard error message of the application.
    virtual void ShowError(const std::string& title, const std::string& message) = 0;

    // A borderless top-level window, hidden, with a white picture.
    virtual std::unique_ptr<NativeWindow> CreateWindow(const std::string& title, int width, int height) = 0;
    virtual ScreenRect Screen() = 0;
    // Where the pointer is on the screen.
    virtual Point PointerOnScreen() = 0;
    // The pixels of a screen area: top row first, 3 bytes a pixel (blue,
    // green, red), 3 * width bytes a row. Parts off the screen are black.
    virtual std::vector<uint8_t> CaptureScreen(const ScreenRect& area) = 0;
    // One screen pixel as blue, green, red; false when there is none to read
    // (off the screen, or a desktop that cannot be read).
    virtual bool ScreenPixel(Point at, uint8_t bgr[3]);
    // The screen pixel under the pointer itself. At a display scale above 1
    // the pointer is finer than the positions PointerOnScreen gives.
    virtual bool PixelUnderPointer(uint8_t bgr[3]) { return ScreenPixel(PointerOnScreen(), bgr); }
};

enum class BackendKind { Sdl, Headless };

// The back end named by KALMIRA_BACKEND ("sdl" or "headless"), else fallback.
BackendKind BackendFromEnvironment(BackendKind fallback);
// scale: the display scale asked for on the command line (the SDL back end
// otherwise chooses its own; the headless one has none).
std::unique_ptr<Backend> CreateBackend(BackendKind kind, std::optional<int> scale = std::nullopt);

}  // namespace platform
