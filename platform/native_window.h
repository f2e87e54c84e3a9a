#pragma once
// The one top-level window of the program as the back end provides it: a
// borderless rectangle on the screen that shows 24-bit pictures handed to it
// rectangle by rectangle.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Mouse input as the window system reports it, in window coordinates.
struct NativeMouseEvent {
    enum class Kind { Move, Down, Up, Wheel, Leave };
    Kind kind = Kind::Move;
    int button = 0;  // 0 left, 1 right, 2 middle
    int x = 0;
    int y = 0;
    uint32_t shift = 0;  // ShiftFlag bits of control.h
    int wheel_delta = 0;
    uint64_t time_ms = 0;
};

// A key pressed while the window has the keyboard. Keys are numbered as
// virtual-key codes: letters by their capital ASCII code, kKeyEscape, kKeyPrint.
struct NativeKeyEvent {
    static constexpr int kKeyEscape = 0x1B;
    static constexpr int kKeyPrint = 0x2C;
    int key = 0;
    uint32_t shift = 0;  // ShiftFlag bits of control.h
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    virtual void SetBounds(int x, int y, int width, int height) = 0;
    virtual ScreenRect Bounds() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual void SetStayOnTop(bool on_top) = 0;
    // Brings a minimised window back and puts it in front of the others.
    virtual void RestoreAndRaise() = 0;

    // Copies one rectangle of a 24-bit picture (bytes blue, green, red;
    // stride bytes from one row to the next, top row first) to the window
    // at the same place, and shows it.
    virtual void Present(const uint8_t* pixels, int stride, const ScreenRect& area) = 0;

    // The window's picture as last presented, 24-bit top-down rows of
    // 3 * width bytes (for screenshots and tests).
    virtual std::vector<uint8_t> Snapshot() const = 0;

    // The pointer shape over the window: 0 the default arrow, else a cursor
    // number of the cursor table.
    virtual void SetCursorShape(int cursor) = 0;

    // Asked to close by the window system (the user or the session).
    std::function<void()> OnCloseRequest;
    std::function<void(const NativeMouseEvent&)> OnMouse;
    std::function<void(const NativeKeyEvent&)> OnKey;
    // The window system lost what the window showed in this area (window
    // coordinates): it wants the last presented picture again.
    std::function<void(const ScreenRect&)> OnExposed;
    // The application became active (true) or inactive (false): the window
    // gained or lost the input focus.
    std::function<void(bool)> OnActivate;
};

// The size of the screen the window lives on.
ScreenRect ScreenBounds();

}  // namespace platform
