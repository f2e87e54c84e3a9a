// The program's window on a real X server: borderless, 850x650, centred.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/session.h"

namespace {

// The expected origin below uses integer division, so when the free width or height is odd the
// extra pixel falls to the right or bottom of the window.
constexpr int kWidth = 850, kHeight = 650;

// Equality is exact for all four values, so any offset the window manager or the program adds to
// the position fails this test.
TEST(Window, OpensAt850x650InTheScreenCentre) {
    e2e::Session s;
    s.Launch();
    const std::string window = s.WaitForWindow();
    const e2e::Geometry g = s.WindowGeometry(window);
    EXPECT_EQ(g.width, kWidth);
    EXPECT_EQ(g.height, kHeight);
    EXPECT_EQ(g.x, (e2e::kScreenWidth - kWidth) / 2);
    EXPECT_EQ(g.y, (e2e::kScreenHeight - kHeight) / 2);
}

TEST(Window, ScreenshotShowsTheWindowOnlyWhereItIs) {
    e2e::Session s;
    s.Launch();
    const e2e::Geometry g = s.WindowGeometry(s.WaitForWindow());
    // The first picture reaches the screen shortly after the window maps.
    e2e::Screenshot shot;
    // The root colour is sampled once at pixel (0,0), which this test relies on lying outside the
    // window.
    const e2e::Rgb root = s.TakeScreenshot().At(0, 0);
    const bool painted = e2e::Session::WaitUntil(
        [&] {
            shot = s.TakeScreenshot();
            // Only every fifth pixel in each direction is sampled, which keeps each poll cheap.
            // The first sample that differs from the root colour counts as painted. The screenshot
            // is stored through the capture, so `shot` holds the last picture taken once the wait
            // ends.
            for (int y = g.y; y < g.y + g.height; y += 5) {
                for (int x = g.x; x < g.x + g.width; x += 5) {
                    if (!(shot.At(x, y) == root)) return true;
                }
            }
            return false;
        },
        5000, 100);
    ASSERT_TRUE(painted) << "the window area shows only the root background";
    // The border checks below index the screenshot with screen coordinates, so its size must match
    // the screen before they run.
    ASSERT_EQ(shot.width, e2e::kScreenWidth);
    ASSERT_EQ(shot.height, e2e::kScreenHeight);
    // Outside the window, along all four sides, the root background is untouched.
    for (int x = 0; x < shot.width; ++x) {
        // Rows g.y-1 and g.y+g.height are the first rows outside the window on each side; they
        // stay on screen only while the centred window keeps a margin.
        EXPECT_EQ(shot.At(x, g.y - 1), root) << x;
        EXPECT_EQ(shot.At(x, g.y + g.height), root) << x;
    }
    for (int y = 0; y < shot.height; ++y) {
        EXPECT_EQ(shot.At(g.x - 1, y), root) << y;
        EXPECT_EQ(shot.At(g.x + g.width, y), root) << y;
    }
}

// The pid is kept past the session's scope so the check after it can see that the session's
// destructor ended the program.
TEST(Window, SessionEndKillsTheProgram) {
    pid_t pid = 0;
    {
        e2e::Session s;
        pid = s.Launch();
        s.WaitForWindow();
        EXPECT_TRUE(s.Running(pid));
    }
    // kill with signal 0 still succeeds on an unreaped zombie, so a nonzero result means the
    // process was both ended and reaped.
    EXPECT_NE(kill(pid, 0), 0);  // reaped and gone
}

// Outcome carries the result of one run of the program started with a given environment.
struct Outcome {
    // This is also what a failed pipe2 returns, through the default-constructed Outcome.
    int exit_code = -1;  // -1: still running when its time was up
    std::string output;  // stdout and stderr
    double seconds = 0;
};

// Runs the program with exactly this environment; kills it after 10 seconds.
Outcome RunProgramWith(const std::vector<std::string>& environment) {
    // O_CLOEXEC closes both pipe ends in the child at exec, but the copies dup2 makes on 1 and 2
    // survive because dup2 clears that flag on the new descriptor.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    // These pointers point into the caller's strings and stay valid while `environment` lives;
    // execve needs the trailing null entry.
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(KALMIRA_PROGRAM), nullptr};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        execve(argv[0], argv, envp.data());
        // When execve fails, _exit ends the child at once, without running the test binary's exit
        // handlers or flushing its buffers a second time.
        _exit(127);
    }
    // The parent must close its write end, or read never sees end-of-file after the child exits.
    close(fds[1]);
    Outcome outcome;
    char buffer[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Each wait allows up to 10 seconds for new output; a timeout or an error ends the
        // reading.
        if (poll(&p, 1, 10000) <= 0) break;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        // A zero from read means end-of-file: every write end is closed, normally because the
        // child has exited.
        if (got <= 0) break;
        outcome.output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    // Its output has ended; the process itself gets a moment to go.
    int status = 0;
    pid_t ended = 0;
    // The loop polls without blocking up to 100 times at 20 ms, so the process gets about 2
    // seconds to end after its output closes.
    for (int i = 0; i < 100 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(20000);
    // This covers both a process still running (0) and a waitpid error (-1). Either way the child
    // is killed and reaped, and the outcome keeps exit code -1 and 0 seconds.
    if (ended != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return outcome;
    }
    // The time runs from before the fork to the reap, so it covers start-up as well as shutdown.
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A death by signal maps to 128 plus the signal number, as shells report it; SIGKILL (9) gives
    // 137.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// Without a desktop display the program says so in one line and ends at
// once: it never runs on a video driver that shows nothing.
TEST(Window, WithoutADesktopDisplayTheProgramSaysSoAndEnds) {
    // Each case starts from HOME alone, so DISPLAY and WAYLAND_DISPLAY are absent unless a case
    // adds them.
    const std::string home = "HOME=" + std::string(getenv("HOME") ? getenv("HOME") : "/tmp");
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        const char* says;
    };
    const Case cases[] = {
        {"no DISPLAY", {home}, "no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"no DISPLAY, SDL asked for its dummy driver", {home, "SDL_VIDEODRIVER=dummy"}, "no desktop display"},
        {"no DISPLAY, SDL asked for its off-screen driver", {home, "SDL_VIDEODRIVER=offscreen"}, "no desktop display"},
        {"a display that does not exist", {home, "DISPLAY=:999"}, "cannot open the desktop display (DISPLAY=:999"},
        {"a display that does not exist, SDL asked for dummy", {home, "DISPLAY=:999", "SDL_VIDEODRIVER=dummy"},
         "cannot open the desktop display"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgramWith(c.environment);
        EXPECT_EQ(outcome.exit_code, 1) << c.what << ": " << outcome.output;
        EXPECT_LT(outcome.seconds, 5) << c.what;
        // rfind with position 0 matches only at the start, so this checks that the output begins
        // with the prefix.
        EXPECT_EQ(outcome.output.rfind("Kalmira: ", 0), 0u) << c.what << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.what << ": " << outcome.output;
        EXPECT_NE(outcome.output.find("KALMIRA_BACKEND=headless"), std::string::npos) << c.what;
        // The first newline must be the last character, so the message is a single line that ends
        // in a newline.
        EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << c.what << ": one line: " << outcome.output;
    }
}

}  // namespace

