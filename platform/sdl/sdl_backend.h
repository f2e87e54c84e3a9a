#pragma once
// The desktop back end: SDL2 for the window, input and the event queue.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include <SDL.h>

#include "platform/backend.h"

namespace platform {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    std::string Name() const override { return "sdl"; }
    uint64_t NowMs() override;
    void SleepMs(uint32_t ms, const std::atomic<bool>* cancel = nullptr) override;
    void InterruptSleeps() override;
    void PumpEvents(int timeout_ms) override;
    void Wake() override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::unique_ptr<NativeWindow> CreateWindow(const std::string& title, int width, int height) override;
    ScreenRect Screen() override;
    Point PointerOnScreen() override;
    // From the X server's root window when the display is X11.
    std::vector<uint8_t> CaptureScreen(const ScreenRect& area) override;

private:
    void DeliverMouse(const SDL_Event& event);

    uint32_t wake_event_ = 0;
    std::mutex sleep_mutex_;
    std::condition_variable sleep_interrupted_;
};

}  // namespace platform
