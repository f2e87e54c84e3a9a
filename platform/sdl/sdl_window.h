#pragma once
// A borderless SDL window presented through its window surface, one
// rectangle at a time (no GL renderer underneath: presents are cheap and
// partial). At a display scale N the window is N times larger than the
// framework's picture and shows each of its pixels as an N x N block; its
// bounds are given and reported in the framework's units (screen pixels
// divided by N).
#include <SDL.h>

#include "platform/native_window.h"

namespace platform {

class SdlWindow : public NativeWindow {
public:
    SdlWindow(const std::string& title, int width, int height, int scale = 1);
    ~SdlWindow() override;

    void SetBounds(int x, int y, int width, int height) override;
    ScreenRect Bounds() const override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void SetStayOnTop(bool on_top) override;
    void RestoreAndRaise() override;
    void Present(const uint8_t* pixels, int stride, const ScreenRect& area) override;
    std::vector<uint8_t> Snapshot() const override;
    void SetCursorShape(int cursor) override;

    uint32_t WindowId() const { return SDL_GetWindowID(window_); }
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
};

// The SDL window with that id, if it is one of ours.
SdlWindow* FindSdlWindow(uint32_t window_id);
// Our one window when there is exactly one.
SdlWindow* SoleSdlWindow();

}  // namespace platform
