/*
 * Runs the desktop back end on SDL and, under the X11 driver, on a second X connection of its own.
 * The constructor sets SDL hints, starts SDL on the desktop display and then picks the display
 * scale. PumpEvents waits in one of two ways: on the eventfd plus SDL's X connection once
 * CreateWindow has found that connection, or inside SDL otherwise. It then hands each queued event
 * to the close, focus, exposure, key or mouse handlers, and finally catches up with the pointer.
 * Mouse and screen positions are divided by the scale on the way in and multiplied on the way out.
 * Screen captures read the X root window. SendMouse records last_move_on_screen_ and
 * window_at_sdl_move_, and CatchUpWithPointer reads them.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/display_scale.h"
#include "platform/exception.h"
#include "platform/sdl/sdl_expose.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_scale.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

SdlBackend::SdlBackend(std::optional<int> requested_scale) {
    // Present through the window surface, not through a GL renderer: partial
    // updates stay cheap and start-up is faster.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Setting this hint to 0 keeps SDL from asking the X compositor to be bypassed for our
    // windows; both hints are set before SDL starts so it sees them.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    StartSdlOnDesktop();
    // A user event type of our own. Wake pushes it only to end SDL_WaitEventTimeout. In PumpEvents
    // no handler takes it, so it falls through to DeliverMouse's default and is dropped.
    wake_event_ = SDL_RegisterEvents(1);
    // Non-blocking, so WaitForInput's drain loop ends once the counter has been read. On failure
    // it stays -1, and both PumpEvents and Wake keep to the SDL-only path.
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // A connection separate from SDL's, opened only under the x11 driver. Under Wayland it stays
    // null, and the pointer falls back on SDL's global state.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "x11")
        x_display_ = XOpenDisplay(nullptr);
    // Must follow XOpenDisplay, since the Xft.dpi resource is read through x_display_.
    scale_ = DisplayScaleFor(requested_scale, x_display_);
}

SdlBackend::~SdlBackend() {
    if (x_display_) XCloseDisplay(x_display_);
    if (wake_fd_ >= 0) ::close(wake_fd_);
    // SDL is shut down last, after our own X connection and the eventfd are closed.
    SDL_Quit();
}

uint64_t SdlBackend::NowMs() { return SDL_GetTicks64(); }

// Without cancel this is a plain sleep that nothing can shorten. With cancel, the predicate is
// checked first, so a flag that is already set returns at once, and spurious wakeups go back to
// waiting.
void SdlBackend::SleepMs(uint32_t ms, const std::atomic<bool>* cancel) {
    if (!cancel) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    std::unique_lock lock(sleep_mutex_);
    sleep_interrupted_.wait_for(lock, std::chrono::milliseconds(ms), [cancel] { return cancel->load(); });
}

// The caller sets the cancel flag before calling. Taking and dropping the mutex waits out any
// sleeper that has tested the flag but not yet started waiting, so the notify cannot fall between
// its test and its wait.
void SdlBackend::InterruptSleeps() {
    { std::lock_guard lock(sleep_mutex_); }
    sleep_interrupted_.notify_all();
}

void SdlBackend::WaitForInput(int timeout_ms) {
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {x_events_fd_.load(), POLLIN, 0}};
    ::poll(fds, 2, timeout_ms < 0 ? -1 : timeout_ms);
    uint64_t count = 0;
    // A read on an eventfd returns the whole counter and resets it, and the next read fails with
    // EAGAIN. Several Wake calls therefore collapse into one wakeup.
    while (::read(wake_fd_, &count, sizeof count) > 0) {
    }
}

// With timeout_ms 0 only what is already queued is handled. Otherwise the pump waits for the first
// event, then drains the whole queue without waiting again.
void SdlBackend::PumpEvents(int timeout_ms) {
    SDL_Event event;
    // SDL_PollEvent also pumps, reading whatever SDL's X connection holds into SDL's queue.
    bool have = SDL_PollEvent(&event) != 0;
    if (!have && timeout_ms != 0) {
        // SDL's queue and Xlib's are empty now (the poll above read what the
        // connection held), so waiting on the connection misses nothing.
        if (x_events_fd_.load() >= 0 && wake_fd_ >= 0) {
            WaitForInput(timeout_ms);
            // One poll only. After a wake through the eventfd, have stays false and only the
            // pointer catch-up runs.
            have = SDL_PollEvent(&event) != 0;
        } else {
            // The path before the first X11 window exists, or off X11. Wake ends this wait by
            // pushing wake_event_.
            have = SDL_WaitEventTimeout(&event, timeout_ms) != 0;
        }
    }
    while (have) {
        if (event.type == SDL_QUIT) {
            // Closing is left to the current application, if there is one.
            if (Application* app = Application::Current()) app->Terminate();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (SdlWindow* window = FindSdlWindow(event.window.windowID); window && window->OnCloseRequest)
                window->OnCloseRequest();
        } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                     event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
            // The flag passed is true for focus gained and false for focus lost.
            if (SdlWindow* window = FindSdlWindow(event.window.windowID); window && window->OnActivate)
                window->OnActivate(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (!DeliverExposure(event) && !DeliverKey(event)) {
            DeliverMouse(event);
        }
        have = SDL_PollEvent(&event) != 0;
    }
    // Runs once per pump, even when no event arrived.
    CatchUpWithPointer();
}

namespace {

// Bits: Shift 1, Alt 2, Ctrl 4, left button 8, right 16, middle 32. For example, Ctrl with the
// left button held gives 4 | 8 = 12. Modifiers come from SDL's current keyboard state, not from
// the event.
uint32_t ShiftFromSdl(uint32_t buttons) {
    uint32_t shift = 0;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) shift |= 1;
    if (mod & KMOD_ALT) shift |= 2;
    if (mod & KMOD_CTRL) shift |= 4;
    if (buttons & SDL_BUTTON_LMASK) shift |= 8;
    if (buttons & SDL_BUTTON_RMASK) shift |= 16;
    if (buttons & SDL_BUTTON_MMASK) shift |= 32;
    return shift;
}

// Right maps to 1 and middle to 2; left and every other button map to 0.
int ButtonFromSdl(uint8_t button) { return button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : 0; }

}  // namespace

void SdlBackend::DeliverMouse(const SDL_Event& event) {
    NativeMouseEvent m;
    Point in_window;  // in window pixels, before the scale
    uint32_t window_id = 0;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        m.kind = NativeMouseEvent::Kind::Move;
        in_window = {event.motion.x, event.motion.y};
        // A motion event carries its own button state.
        m.shift = ShiftFromSdl(event.motion.state);
        window_id = event.motion.windowID;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m.kind = event.type == SDL_MOUSEBUTTONDOWN ? NativeMouseEvent::Kind::Down : NativeMouseEvent::Kind::Up;
        m.button = ButtonFromSdl(event.button.button);
        in_window = {event.button.x, event.button.y};
        // A button event names only the button that changed, so the held buttons come from SDL's
        // current mouse state.
        m.shift = ShiftFromSdl(SDL_GetMouseState(nullptr, nullptr));
        window_id = event.button.windowID;
        break;
    case SDL_MOUSEWHEEL: {
        m.kind = NativeMouseEvent::Kind::Wheel;
        // SDL counts wheel notches; each one becomes 120, so y = -2 gives -240. Modifiers stay at
        // their default for wheel events.
        m.wheel_delta = event.wheel.y * 120;
        // The wheel event has no position here, so the pointer's current place in the window is
        // used.
        SDL_GetMouseState(&in_window.x, &in_window.y);
        window_id = event.wheel.windowID;
        break;
    }
    case SDL_WINDOWEVENT:
        // Among window events only the pointer leaving is a mouse event; a leave carries no
        // position.
        if (event.window.event != SDL_WINDOWEVENT_LEAVE) return;
        m.kind = NativeMouseEvent::Kind::Leave;
        window_id = event.window.windowID;
        break;
    default:
        return;
    }
    // Stamped when delivered, not with the event's own timestamp.
    m.time_ms = SDL_GetTicks64();
    SendMouse(window_id, m, in_window, true);
}

void SdlBackend::SendMouse(uint32_t window_id, NativeMouseEvent m, Point in_window, bool from_sdl) {
    SdlWindow* window = FindSdlWindow(window_id);
    if (!window || !window->OnMouse) return;
    // The framework sees window pixels divided by the scale.
    m.x = FloorDiv(in_window.x, scale_);
    m.y = FloorDiv(in_window.y, scale_);
    // Only Move and Down record the pointer's screen place, in real pixels: the window's origin
    // plus the position in the window.
    if (m.kind == NativeMouseEvent::Kind::Move || m.kind == NativeMouseEvent::Kind::Down) {
        Point at;
        SDL_GetWindowPosition(window->Handle(), &at.x, &at.y);
        last_move_on_screen_ = {at.x + in_window.x, at.y + in_window.y};
        // Catch-up moves leave this alone. If they updated it, the next catch-up would see an
        // unmoved window and stop, while SDL's stale position still stood.
        if (from_sdl) window_at_sdl_move_ = at;
    }
    window->OnMouse(m);
}

void SdlBackend::CatchUpWithPointer() {
    // Catch-up needs our X connection and at least one button held.
    if (!x_display_ || SDL_GetMouseState(nullptr, nullptr) == 0) return;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus) return;
    // Where the window stands still, SDL's own reports miss nothing.
    Point at;
    SDL_GetWindowPosition(focus, &at.x, &at.y);
    if (at.x == window_at_sdl_move_.x && at.y == window_at_sdl_move_.y) return;
    const Point p = RealPointer();
    // The pointer is where the last delivered move put it, so nothing is sent twice.
    if (p.x == last_move_on_screen_.x && p.y == last_move_on_screen_.y) return;
    NativeMouseEvent m;
    m.kind = NativeMouseEvent::Kind::Move;
    m.shift = ShiftFromSdl(SDL_GetMouseState(nullptr, nullptr));
    m.time_ms = SDL_GetTicks64();
    // Screen position minus the window's origin. For example, pointer (130, 80) over a window at
    // (100, 50) gives (30, 30) in the window; SendMouse then divides that by the scale.
    SendMouse(SDL_GetWindowID(focus), m, {p.x - at.x, p.y - at.y}, false);
}

void SdlBackend::Wake() {
    // Both ways while the loop may still wait inside SDL.
    if (wake_fd_ >= 0) {
        const uint64_t one = 1;
        // Adding to the counter makes the poll in WaitForInput return.
        [[maybe_unused]] const ssize_t written = ::write(wake_fd_, &one, sizeof one);
    }
    // Once the loop waits on both descriptors, the eventfd alone is enough. Until then, or without
    // them, a wake_event_ is pushed for SDL's wait.
    if (x_events_fd_.load() >= 0 && wake_fd_ >= 0) return;
    SDL_Event event{};
    event.type = wake_event_;
    SDL_PushEvent(&event);
}

void SdlBackend::ShowError(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    // After the loop has ended nobody would close a box: the program is on
    // its way out, and stderr has the message.
    const Application* app = Application::Current();
    if (!app || app->Terminated()) return;
    // The strings are converted from code page 1250 to the UTF-8 that SDL expects. The box has no
    // parent window and blocks until it is closed.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Cp1250ToUtf8(title).c_str(), Cp1250ToUtf8(message).c_str(),
                             nullptr);
}

std::unique_ptr<NativeWindow> SdlBackend::CreateWindow(const std::string& title, int width, int height) {
    auto window = std::make_unique<SdlWindow>(title, width, height, scale_);
    // Only the first window that SDL reports as X11 sets the descriptor. From then on PumpEvents
    // and Wake use the eventfd path.
    if (x_events_fd_.load() < 0) {
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo needs the version filled in first.
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window->Handle(), &info) && info.subsystem == SDL_SYSWM_X11)
            x_events_fd_ = ConnectionNumber(info.info.x11.display);
    }
    return window;
}

namespace {

// One colour channel of a visual, scaled to 8 bits whatever its depth.
class ChannelScale {
public:
    // shift_ is the position of the mask's lowest set bit, and top_ is the channel's largest
    // value. For mask 0xF800: shift_ is 11 and top_ is 31.
    explicit ChannelScale(unsigned long mask) : mask_(mask) {
        // An empty mask leaves top_ at 0, so every pixel reads 0, and the bit search never runs.
        if (mask_ == 0) return;
        while (!((mask_ >> shift_) & 1)) ++shift_;
        top_ = mask_ >> shift_;
    }
    uint8_t operator()(unsigned long pixel) const {
        if (top_ == 0) return 0;
        // Adding half of top_ rounds to the nearest value. With top_ = 31: 31 gives 255, and 16
        // gives (4080 + 15) / 31 = 132.
        return static_cast<uint8_t>((((pixel & mask_) >> shift_) * 255 + top_ / 2) / top_);
    }

private:
    unsigned long mask_;
    int shift_ = 0;
    unsigned long top_ = 0;
};

}  // namespace

bool SdlBackend::ReadRootWindow(const ScreenRect& area, std::vector<uint8_t>& pixels) {
    // Negative sizes count as 0, and nothing is read.
    const int width = std::max(area.width, 0), height = std::max(area.height, 0);
    if (width == 0 || height == 0) return false;
    // The back end's own connection when it has one; the pointer and the
    // sampler ask many times a second.
    Display* display = x_display_ ? x_display_ : XOpenDisplay(nullptr);
    if (!display) return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    // Only the root window's width and height are used, to clip the area.
    XGetWindowAttributes(display, root, &attributes);
    // Only the part on the screen can be read.
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    // For example, area (-10, 5, 30, 20) on a 1920x1080 root gives columns 0 to 19. Columns -10 to
    // -1 are left as the caller had them.
    const int x1 = std::min(area.x + width, attributes.width), y1 = std::min(area.y + height, attributes.height);
    bool read = false;
    if (x1 > x0 && y1 > y0) {
        // When XGetImage fails, read stays false and pixels are untouched.
        if (XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0),
                                      static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap)) {
            const ChannelScale blue(image->blue_mask), green(image->green_mask), red(image->red_mask);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const unsigned long pixel = XGetPixel(image, x - x0, y - y0);
                    // The index is counted from the area's own origin, not the clipped one, so
                    // each pixel lands where it belongs in the full area. pixels must hold width *
                    // height * 3 bytes, in blue, green, red order.
                    uint8_t* p = &pixels[(static_cast<size_t>(y - area.y) * width + (x - area.x)) * 3];
                    p[0] = blue(pixel);
                    p[1] = green(pixel);
                    p[2] = red(pixel);
                }
            }
            XDestroyImage(image);
            read = true;
        }
    }
    if (display != x_display_) XCloseDisplay(display);
    return read;
}

std::vector<uint8_t> SdlBackend::CaptureScreen(const ScreenRect& area) {
    const int width = std::max(area.width, 0), height = std::max(area.height, 0);
    // What cannot be read stays black.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0);
    // At scale 1, framework pixels are real pixels and are read directly.
    if (scale_ == 1) {
        ReadRootWindow(area, pixels);
        return pixels;
    }
    // The real area, then one pixel of each block (the top-left): inside our
    // window that is exactly the framework's own pixel.
    std::vector<uint8_t> real(pixels.size() * scale_ * scale_, 0);
    // The real area is scale times larger on each side; what ReadRootWindow cannot read stays
    // black here too.
    ReadRootWindow({area.x * scale_, area.y * scale_, width * scale_, height * scale_}, real);
    const size_t real_row = static_cast<size_t>(width) * scale_ * 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n(&real[y * scale_ * real_row + static_cast<size_t>(x) * scale_ * 3], 3,
                        &pixels[(static_cast<size_t>(y) * width + x) * 3]);
    return pixels;
}

bool SdlBackend::ScreenPixel(Point at, uint8_t bgr[3]) {
    std::vector<uint8_t> pixel(3, 0);
    // at is in framework units, so this reads the top-left real pixel of its block.
    if (!ReadRootWindow({at.x * scale_, at.y * scale_, 1, 1}, pixel)) return false;
    std::copy(pixel.begin(), pixel.end(), bgr);
    return true;
}

bool SdlBackend::PixelUnderPointer(uint8_t bgr[3]) {
    const Point at = RealPointer();
    std::vector<uint8_t> pixel(3, 0);
    // The pointer's real position is not divided, so the pixel read may lie anywhere inside a
    // block.
    if (!ReadRootWindow({at.x, at.y, 1, 1}, pixel)) return false;
    std::copy(pixel.begin(), pixel.end(), bgr);
    return true;
}

Point SdlBackend::PointerOnScreen() {
    const Point real = RealPointer();
    return {FloorDiv(real.x, scale_), FloorDiv(real.y, scale_)};
}

Point SdlBackend::RealPointer() {
    Point p;
    if (x_display_) {
        Window root = 0, child = 0;
        int window_x = 0, window_y = 0;
        unsigned int mask = 0;
        // XQueryPointer fails when the pointer is on another screen of the X display; SDL's global
        // state is used then.
        if (XQueryPointer(x_display_, DefaultRootWindow(x_display_), &root, &child, &p.x, &p.y, &window_x, &window_y,
                          &mask))
            return p;
    }
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

namespace {

DisplayMode FromSdl(const SDL_DisplayMode& m) {
    return {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
}

}  // namespace

bool SdlBackend::EnumDisplayMode(int index, DisplayMode& mode) {
    // Modes of display 0 only; when SDL returns a negative count, every index is refused.
    if (index < 0 || index >= SDL_GetNumDisplayModes(0)) return false;
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
    mode = FromSdl(m);
    return true;
}

DisplayMode SdlBackend::SavedDisplayMode() {
    SDL_DisplayMode m{};
    // An empty mode is returned when SDL cannot give the desktop's mode.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
    return FromSdl(m);
}

bool SdlBackend::ChangeDisplayMode(const DisplayMode& mode) {
    SDL_DisplayMode m{};
    if (SDL_GetCurrentDisplayMode(0, &m) != 0) return false;
    const DisplayMode current = FromSdl(m);
    // Nothing is ever switched: this is true only when the current size already matches. Depth and
    // refresh rate are not compared.
    return current.width == mode.width && current.height == mode.height;
}

ScreenRect SdlBackend::Screen() {
    SDL_Rect r{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &r);
    // The size is divided with truncation. For example, a display 1366 wide gives 683 at scale 2
    // and 455 at scale 3.
    return {FloorDiv(r.x, scale_), FloorDiv(r.y, scale_), r.w / scale_, r.h / scale_};
}

}  // namespace platform
