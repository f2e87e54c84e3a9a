#pragma once
// End-to-end sessions: a private X server (Xvfb on a display it picks
// itself), the real program started on it with private settings and
// runtime directories, X tools (xdotool, xwd) run with argument vectors and
// timeouts, and screenshots read back as pixels. Everything a session
// started is killed when it ends.
//
// A test in a few lines:
//     TEST(E2e, Something) {
//         e2e::Session s;
//         s.Launch();
//         const std::string window = s.WaitForWindow();
//         s.Click(s.WindowGeometry(window).x + 10, ...);
//         EXPECT_EQ(s.TakeScreenshot().At(x, y), (e2e::Rgb{255, 255, 255}));
//     }
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace e2e {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// A screen picture: top row first, Rgb per pixel.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

// Decodes an X window dump (xwd) of a true-colour screen.
Screenshot ReadXwd(const std::vector<uint8_t>& bytes);

// A window manager on the session's display, or none (the bare X server).
enum class WindowManager { None, Openbox };
// KALMIRA_E2E_WINDOW_MANAGER=openbox runs every session under openbox.
WindowManager WindowManagerFromEnvironment();

struct ToolResult {
    int exit_code = -1;  // -1 when killed for running out of time
    std::string output;  // standard output
};

class Session {
public:
    // Starts the X server with a screen of that size, and the window manager;
    // raises when they do not come up in time.
    explicit Session(WindowManager manager = WindowManagerFromEnvironment(), int screen_width = kScreenWidth,
                     int screen_height = kScreenHeight);
    Session(int screen_width, int screen_height)
        : Session(WindowManagerFromEnvironment(), screen_width, screen_height) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& Display() const { return display_; }
    bool HasWindowManager() const { return manager_ > 0; }
    // Private per-session directory (settings, runtime, logs).
    const TempDir& Home() const { return home_; }

    // Sets a variable for the programs and tools started from now on (a
    // private TMPDIR, for one).
    void SetEnvironment(const std::string& name, const std::string& value);
    // Starts the program on this display (another copy may be launched too);
    // returns its process id.
    pid_t Launch(const std::vector<std::string>& args = {});
    // Starts another X client on this display (it ends with the session).
    pid_t StartClient(const std::vector<std::string>& argv);
    void StopClient(pid_t pid);
    // Waits for a launched program to end: its exit code, or -1 on timeout.
    int WaitForExit(pid_t pid, int timeout_ms = 10000);
    bool Running(pid_t pid);
    // What the launched programs wrote to stdout and stderr.
    std::string ProgramLog() const;

    // The id of the first visible window of that process (by default the
    // first launched one); raises after the timeout.
    std::string WaitForWindow(int timeout_ms = 10000, pid_t pid = 0);
    // Visible windows of that process right now.
    std::vector<std::string> VisibleWindows(pid_t pid = 0);
    Geometry WindowGeometry(const std::string& window);

    // The value of a window's X property as xprop prints it ("" when unset).
    std::string Property(const std::string& window, const std::string& name);
    // The window the window manager made active (_NET_ACTIVE_WINDOW), as a
    // decimal id.
    std::string ActiveWindow();
    // Whether the window is mapped and viewable (xwininfo's "Map State").
    bool Viewable(const std::string& window);

    void MoveMouse(int x, int y);
    void Click(int x, int y, int button = 1);
    // Holds the button down at the first point, moves to the second in a few
    // steps (a pause after each, so every step reaches the program on its
    // own) and lets go there.
    void Drag(int from_x, int from_y, int to_x, int to_y, int button = 1);
    // Holds the left button down at the first point, jumps the pointer to
    // each further point in one move (a pause after each) and lets go at the
    // last.
    void DragThrough(const std::vector<std::pair<int, int>>& points);
    // Presses keys as xdotool names them ("Escape", "ctrl+q") where the
    // keyboard goes now.
    void Key(const std::string& keys);
    Screenshot TakeScreenshot();

    // Runs an X client with this display; kills it after the timeout.
    ToolResult Run(const std::vector<std::string>& argv, int timeout_ms = 10000);
    // Polls until the condition holds; false after the timeout.
    static bool WaitUntil(const std::function<bool()>& condition, int timeout_ms, int step_ms = 50);

private:
    pid_t Spawn(const std::vector<std::string>& argv, int stdout_fd, int stderr_fd, int keep_fd = -1);
    std::vector<std::string> Environment() const;
    void Stop(pid_t pid, bool group);
    void StartOpenbox();

    TempDir home_;
    std::string display_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::vector<pid_t> programs_;
    std::vector<pid_t> clients_;
    std::vector<std::pair<std::string, std::string>> environment_;
};

}  // namespace e2e
