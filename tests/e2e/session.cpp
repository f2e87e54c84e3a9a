/*
 * Runs an end-to-end test session: a private Xvfb server whose display number comes back through
 * -displayfd, optionally openbox, the program under test and other X clients. Spawn starts each of
 * them in its own process group, with an environment that points it at that display and at private
 * config and runtime directories. Input and queries go through short-lived xdotool, xprop,
 * xwininfo and xwd processes started by Run, which collects their standard output until a deadline
 * and kills any tool that runs over. The constructor must start the server first, because Spawn
 * passes the session environment only once display_ is set. The destructor stops everything the
 * session started, the server last.
 */
#include "e2e/session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps to zero so that a passed deadline makes poll return at once; a negative timeout would
// make poll wait with no limit.
int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads four bytes at `at` as one big-endian value, the byte order of every XWD header field.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Counts the zero bits below the lowest set bit, e.g. 0x00ff0000 gives 16; a zero mask gives 0.
int LowestBit(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1u)) mask >>= 1, ++shift;
    return shift;
}

// Waits for a child without blocking past the deadline; true when it ended.
bool Reap(pid_t pid, Clock::time_point deadline, int* status) {
    // Polls with WNOHANG every 10 ms instead of blocking, so the caller's deadline holds; ECHILD
    // (already reaped, or not a child) also counts as ended.
    for (;;) {
        const pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// The header is 25 big-endian 32-bit fields, followed by header_size bytes in all (header plus
// window name), then a 12-byte entry per colour, then bytes_per_line bytes per row.
Screenshot ReadXwd(const std::vector<uint8_t>& b) {
    constexpr size_t kHeaderFields = 25;
    if (b.size() < kHeaderFields * 4) throw std::runtime_error("xwd: short header");
    const auto field = [&](int i) { return BigEndian32(b, static_cast<size_t>(i) * 4); };
    const uint32_t header_size = field(0), version = field(1), format = field(2);
    const uint32_t width = field(4), height = field(5), byte_order = field(7), bits_per_pixel = field(11);
    const uint32_t bytes_per_line = field(12), red_mask = field(14), green_mask = field(15), blue_mask = field(16);
    const uint32_t colours = field(19);
    // Only version 7 ZPixmap dumps at 24 or 32 bits per pixel are read, so each pixel is `step`
    // whole bytes that the colour masks split into channels.
    if (version != 7 || format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24))
        throw std::runtime_error("xwd: not a true-colour ZPixmap dump");
    // The pixel data starts after the header and the colour table; with header_size 100 and 0
    // colours it starts at byte 100.
    const size_t data = size_t{header_size} + size_t{colours} * 12;
    if (width == 0 || height == 0 || bytes_per_line < width * (bits_per_pixel / 8) ||
        b.size() < data + size_t{bytes_per_line} * height)
        throw std::runtime_error("xwd: pixel data missing");

    Screenshot shot;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.pixels.resize(size_t{width} * height);
    const size_t step = bits_per_pixel / 8;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Rows may carry padding, so a row starts at a multiple of bytes_per_line, not of
            // width * step.
            const uint8_t* p = &b[data + size_t{y} * bytes_per_line + x * step];
            uint32_t pixel = 0;
            for (size_t k = 0; k < step; ++k) {
                // byte_order 0: least significant byte first.
                const size_t index = byte_order == 0 ? step - 1 - k : k;
                // With byte_order 0 and step 4, the bytes 99 66 33 00 build pixel 0x00336699; a
                // red mask of 0x00ff0000 then gives red 0x33.
                pixel = (pixel << 8) | p[index];
            }
            shot.pixels[size_t{y} * width + x] = {static_cast<uint8_t>((pixel & red_mask) >> LowestBit(red_mask)),
                                                  static_cast<uint8_t>((pixel & green_mask) >> LowestBit(green_mask)),
                                                  static_cast<uint8_t>((pixel & blue_mask) >> LowestBit(blue_mask))};
        }
    }
    return shot;
}

// Unset or empty means no manager, "openbox" means openbox, and any other value throws rather than
// quietly running without one.
WindowManager WindowManagerFromEnvironment() {
    const char* name = std::getenv("KALMIRA_E2E_WINDOW_MANAGER");
    if (!name || !*name) return WindowManager::None;
    if (std::string(name) == "openbox") return WindowManager::Openbox;
    throw std::runtime_error(std::string("unknown KALMIRA_E2E_WINDOW_MANAGER \"") + name + "\" (use openbox)");
}

Session::Session(WindowManager manager, int screen_width, int screen_height) {
    // An empty path means no temporary directory exists, so the directories and logs below would
    // have nowhere to go.
    if (home_.Path().empty()) throw std::runtime_error("no temporary directory");
    for (const char* dir : {"config", "runtime"}) ::mkdir((home_ / dir).c_str(), 0700);

    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of every child; Spawn clears the flag on the write end
    // only for Xvfb, through keep_fd.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const int log = ::open((home_ / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The server picks a free display and writes its number to the descriptor.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24", "-nolisten", "tcp",
                     "-noreset"},
                    log, log, fds[1]);
    ::close(fds[1]);
    ::close(log);
    // The number is read one byte at a time up to the newline. Closing the parent's write end
    // above means that a server which dies before writing gives end of file here instead of a wait
    // until the deadline.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, MsLeft(deadline)) <= 0) break;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    // A constructor that throws never reaches the destructor, so the server is stopped here by
    // hand.
    if (number.empty()) {
        Stop(server_, true);
        server_ = -1;
        throw std::runtime_error("Xvfb did not start (is it installed? see scripts/install-deps.sh)");
    }
    display_ = ":" + number;
    if (manager == WindowManager::Openbox) StartOpenbox();
}

void Session::StartOpenbox() {
    const int log = ::open((home_ / "openbox.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    manager_ = Spawn({"openbox", "--sm-disable"}, log, log);
    ::close(log);
    // The manager is up once it names itself on the root window.
    const bool up = WaitUntil(
        [&] {
            // xprop prints "window id" only once the property is set; until then it reports the
            // property as not found.
            return Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, 3000).output.find("window id") !=
                   std::string::npos;
        },
        20000, 100);
    // Both processes are stopped here because the throw leaves the constructor, so the destructor
    // will not run.
    if (!up) {
        Stop(manager_, true);
        manager_ = -1;
        Stop(server_, true);
        server_ = -1;
        throw std::runtime_error("openbox did not start (is it installed? see scripts/install-deps.sh)");
    }
}

// Programs and clients go first and the X server last, after everything that connects to it.
Session::~Session() {
    for (pid_t pid : programs_) Stop(pid, true);
    for (pid_t pid : clients_) Stop(pid, true);
    if (manager_ > 0) Stop(manager_, true);
    if (server_ > 0) Stop(server_, true);
}

std::vector<std::string> Session::Environment() const {
    std::vector<std::string> env;
    // Inherited variables that would point the child at another display, backend or directory are
    // dropped, and so is any name that SetEnvironment set. This leaves each name in the result
    // once.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "XDG_CONFIG_HOME" || name == "XDG_RUNTIME_DIR" ||
            name == "KALMIRA_BACKEND" || name == "SDL_VIDEODRIVER" || name == "WAYLAND_DISPLAY" ||
            name == "GDK_SCALE")
            continue;
        if (std::any_of(environment_.begin(), environment_.end(), [&](const auto& set) { return set.first == name; }))
            continue;
        env.push_back(entry);
    }
    // The session's own values follow, then the SetEnvironment values, so a name set there
    // replaces any default of the same name.
    env.push_back("DISPLAY=" + display_);
    env.push_back("XDG_CONFIG_HOME=" + (home_ / "config"));
    env.push_back("XDG_RUNTIME_DIR=" + (home_ / "runtime"));
    env.push_back("KALMIRA_BACKEND=sdl");
    env.push_back("SDL_VIDEODRIVER=x11");
    for (const auto& [name, value] : environment_) env.push_back(name + "=" + value);
    return env;
}

// Erasing before appending keeps one entry per name, so the last value set wins.
void Session::SetEnvironment(const std::string& name, const std::string& value) {
    std::erase_if(environment_, [&](const auto& set) { return set.first == name; });
    environment_.emplace_back(name, value);
}

pid_t Session::Spawn(const std::vector<std::string>& argv, int stdout_fd, int stderr_fd, int keep_fd) {
    // Everything the child needs is built before the fork.
    const std::vector<std::string> env = display_.empty() ? std::vector<std::string>{} : Environment();
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char** child_env = env.empty() ? environ : envp.data();

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // setpgid runs in both parent and child, so the group exists before the parent returns,
        // whichever process runs first, and Stop can then signal it.
        setpgid(0, 0);  // its own group: killing the group takes its children too
        const int null_fd = ::open("/dev/null", O_RDWR);
        dup2(null_fd, 0);
        dup2(stdout_fd >= 0 ? stdout_fd : null_fd, 1);
        dup2(stderr_fd >= 0 ? stderr_fd : null_fd, 2);
        // Only this descriptor is let through exec; other descriptors opened with O_CLOEXEC close
        // in the child.
        if (keep_fd >= 0) {
            const int flags = fcntl(keep_fd, F_GETFD);
            fcntl(keep_fd, F_SETFD, flags & ~FD_CLOEXEC);
        }
        execvpe(args[0], args.data(), child_env);
        // A failed exec ends the child with 127, which Run reports as the exit code.
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

void Session::Stop(pid_t pid, bool group) {
    int status = 0;
    // A child that has already ended is reaped without being signalled.
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    kill(group ? -pid : pid, SIGTERM);
    // SIGTERM gets 3 seconds; then SIGKILL and a blocking wait, so no zombie stays behind.
    if (Reap(pid, Clock::now() + std::chrono::seconds(3), &status)) return;
    kill(group ? -pid : pid, SIGKILL);
    waitpid(pid, &status, 0);
}

pid_t Session::Launch(const std::vector<std::string>& args) {
    // The program path comes from KALMIRA_PROGRAM; the given arguments follow it.
    std::vector<std::string> argv = {KALMIRA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // The log is opened for appending, so every launch in a session writes to the same
    // program.log.
    const int log = ::open((home_ / "program.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const pid_t pid = Spawn(argv, log, log);
    ::close(log);
    // Recorded so the destructor stops the program and so VisibleWindows can default to the first
    // one launched.
    programs_.push_back(pid);
    return pid;
}

pid_t Session::StartClient(const std::vector<std::string>& argv) {
    // Output of clients is discarded; -1 sends both streams to /dev/null.
    const pid_t pid = Spawn(argv, -1, -1);
    clients_.push_back(pid);
    return pid;
}

void Session::StopClient(pid_t pid) {
    Stop(pid, true);
    std::erase(clients_, pid);
}

int Session::WaitForExit(pid_t pid, int timeout_ms) {
    int status = 0;
    if (!Reap(pid, Clock::now() + std::chrono::milliseconds(timeout_ms), &status)) return -1;
    // A program that has ended is taken off the list, so the destructor does not signal its pid
    // again.
    std::erase(programs_, pid);
    // Follows the shell rule: a program killed by SIGTERM (15) gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Session::Running(pid_t pid) {
    int status = 0;
    // 0 means the child exists and has not ended; a child that has ended is reaped by this call.
    return waitpid(pid, &status, WNOHANG) == 0;
}

std::string Session::ProgramLog() const {
    const std::string path = home_ / "program.log";
    if (!platform::FileExists(path)) return {};
    const std::vector<uint8_t> bytes = platform::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

ToolResult Session::Run(const std::vector<std::string>& argv, int timeout_ms) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Standard error is discarded, so output holds only what the tool printed on standard output.
    const pid_t pid = Spawn(argv, fds[1], -1);
    ::close(fds[1]);
    ToolResult result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Reading stops at end of file (the tool closed its output) or at the deadline. Reap below
        // shares that deadline, so a tool that uses most of its time while writing has little left
        // to exit in.
        if (poll(&p, 1, MsLeft(deadline)) <= 0) break;
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.output.append(buffer, static_cast<size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    // exit_code stays -1 when the tool ends by a signal, and also when it is stopped for running
    // past the deadline.
    if (Reap(pid, deadline, &status)) {
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        Stop(pid, true);
    }
    return result;
}

bool Session::WaitUntil(const std::function<bool()>& condition, int timeout_ms, int step_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // The condition is checked before the deadline, so it runs at least once even with a
        // timeout of 0.
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
    }
}

std::vector<std::string> Session::VisibleWindows(pid_t pid) {
    // pid 0 means the first launched program; if nothing has been launched, 0 is passed to xdotool
    // as it stands.
    if (pid == 0 && !programs_.empty()) pid = programs_.front();
    const ToolResult r = Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, 5000);
    std::vector<std::string> windows;
    std::istringstream lines(r.output);
    // xdotool prints one decimal window id per line; blank lines are skipped.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) windows.push_back(line);
    }
    return windows;
}

std::string Session::WaitForWindow(int timeout_ms, pid_t pid) {
    std::string window;
    WaitUntil(
        [&] {
            const std::vector<std::string> windows = VisibleWindows(pid);
            // Takes the first id xdotool lists when a process has more than one visible window.
            if (!windows.empty()) window = windows.front();
            return !window.empty();
        },
        timeout_ms, 100);
    // The program log goes into the exception, since the program most often shows no window
    // because it failed to start.
    if (window.empty()) throw std::runtime_error("no window appeared; program log:\n" + ProgramLog());
    return window;
}

Geometry Session::WindowGeometry(const std::string& window) {
    const ToolResult r = Run({"xdotool", "getwindowgeometry", "--shell", window}, 5000);
    Geometry g;
    std::istringstream lines(r.output);
    // --shell prints KEY=value lines; a key that is missing, or that xdotool does not print,
    // leaves its field at 0.
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

std::string Session::Property(const std::string& window, const std::string& name) {
    const std::string line = Run({"xprop", "-id", window, name}, 5000).output;
    // "NAME(TYPE) = value" or "NAME:  not found." / "NAME:  no such atom".
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) return {};
    // Everything after " = " is the value, with the trailing newline removed.
    std::string value = line.substr(eq + 3);
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string Session::ActiveWindow() {
    const std::string line = Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"}, 5000).output;
    const size_t hash = line.find("# ");
    if (hash == std::string::npos) return {};
    // xprop prints the id in hex after "# "; converting it to decimal matches the ids from
    // xdotool, e.g. 0x400007 becomes "4194311".
    return std::to_string(std::stoul(line.substr(hash + 2), nullptr, 16));
}

bool Session::Viewable(const std::string& window) {
    // xwininfo prints "Map State: IsViewable" for a viewable window, and IsUnmapped or
    // IsUnviewable otherwise.
    return Run({"xwininfo", "-id", window}, 5000).output.find("IsViewable") != std::string::npos;
}

void Session::MoveMouse(int x, int y) { Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}); }

void Session::Click(int x, int y, int button) {
    // The move and the click go in one xdotool call, so the pointer is in place when the button
    // goes down.
    Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

void Session::Drag(int from_x, int from_y, int to_x, int to_y, int button) {
    constexpr int kSteps = 4;
    const std::string b = std::to_string(button);
    std::vector<std::string> argv = {"xdotool", "mousemove", std::to_string(from_x), std::to_string(from_y),
                                     "sleep",   "0.05",      "mousedown",            b};
    for (int step = 1; step <= kSteps; ++step) {
        // The multiplication comes before the division, so the last step lands on the end point:
        // from (0,0) to (100,40) the pointer goes to (25,10), (50,20), (75,30), (100,40).
        argv.insert(argv.end(), {"sleep", "0.05", "mousemove", std::to_string(from_x + (to_x - from_x) * step / kSteps),
                                 std::to_string(from_y + (to_y - from_y) * step / kSteps)});
    }
    argv.insert(argv.end(), {"sleep", "0.05", "mouseup", b});
    Run(argv);
}

void Session::DragThrough(const std::vector<std::pair<int, int>>& points) {
    // With no points, nothing is pressed and no tool runs.
    if (points.empty()) return;
    std::vector<std::string> argv = {"xdotool", "mousemove", std::to_string(points.front().first),
                                     std::to_string(points.front().second), "sleep", "0.1", "mousedown", "1"};
    for (size_t i = 1; i < points.size(); ++i) {
        argv.insert(argv.end(), {"sleep", "0.2", "mousemove", std::to_string(points[i].first),
                                 std::to_string(points[i].second)});
    }
    argv.insert(argv.end(), {"sleep", "0.2", "mouseup", "1"});
    Run(argv);
}

void Session::Key(const std::string& keys) { Run({"xdotool", "key", keys}); }

Screenshot Session::TakeScreenshot() {
    // xwd writes the whole root window to standard output; the longer timeout allows for a
    // full-screen dump.
    const ToolResult r = Run({"xwd", "-root", "-silent"}, 10000);
    // A nonzero exit code includes -1, so a dump that timed out or was killed also throws.
    if (r.exit_code != 0) throw std::runtime_error("xwd failed");
    return ReadXwd(std::vector<uint8_t>(r.output.begin(), r.output.end()));
}

}  // namespace e2e
