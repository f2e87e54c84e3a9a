// The run's private folder: where it goes (TMPDIR or /tmp), its name and
// mode, its removal when a signal ends the program (run in a child process
// started from this test program), and the clearing of leftovers of runs
// that are gone.
#include "platform/run_directory.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const char* value) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
    }
    ~ScopedTmpDir() {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

TEST(RunDirectory, TmpDirIsUsedOnlyWhenItIsAFolderWeMayWriteIn) {
    TempDir dir;
    platform::WriteFileBytes(dir / "file", {});
    const struct {
        std::optional<std::string> tmpdir;
        std::string expected;
    } cases[] = {
        {std::nullopt, "/tmp/"},
        {"", "/tmp/"},
        {dir / "missing", "/tmp/"},
        {dir / "file", "/tmp/"},
        {".", "/tmp/"},  // relative: it would change with the working folder
        {dir.Path(), dir.Path() + "/"},
        {dir.Path() + "/", dir.Path() + "/"},
    };
    for (const auto& c : cases) {
        ScopedTmpDir env(c.tmpdir ? c.tmpdir->c_str() : nullptr);
        EXPECT_EQ(platform::TempPath(), c.expected) << c.tmpdir.value_or("(unset)");
    }
    // A missing TMPDIR no longer stops the start.
    ScopedTmpDir missing((dir / "missing").c_str());
    const std::string run = platform::CreateRunDirectory();
    EXPECT_EQ(run.rfind("/tmp/kalmira-", 0), 0u) << run;
    platform::RemoveRunDirectory(run);
    EXPECT_FALSE(platform::DirectoryExists(run));
}

TEST(RunDirectory, IsPrivateNamedAfterThePidAndGoesWithItsFiles) {
    TempDir base;
    ScopedTmpDir env(base.Path().c_str());
    const std::string run = platform::CreateRunDirectory();
    const std::string prefix = base.Path() + "/kalmira-" + std::to_string(getpid()) + "-";
    ASSERT_EQ(run.rfind(prefix, 0), 0u) << run;
    EXPECT_EQ(run.size(), prefix.size() + 6 + 1);
    EXPECT_EQ(run.back(), '/');
    struct stat st {};
    ASSERT_EQ(lstat(run.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(platform::CreateRunDirectory(), run);  // each call a new folder
    platform::WriteFileBytes(run + "EMBED6", std::vector<uint8_t>(100, 1));
    platform::RemoveRunDirectory(run);
    EXPECT_FALSE(platform::DirectoryExists(run));
}

// A pid that was a process of ours and is gone now.
pid_t DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(RunDirectory, LeftoversOfRunsThatAreGoneAreRemovedAndNothingElse) {
    TempDir base;
    const std::string dead = std::to_string(DeadPid());
    const std::string stale = base / ("kalmira-" + dead + "-aB3xYz");
    const std::string live = base / ("kalmira-" + std::to_string(getpid()) + "-aB3xYz");
    const std::string other_name = base / ("kalmira-test-" + dead);
    const std::string lock_like = base / ("kalmira-" + dead + "-27411cb4d7511d83");
    const std::string link = base / ("kalmira-" + dead + "-link00");
    const std::string plain_file = base / ("kalmira-" + dead + "-file00");
    const std::string target = base / "target";
    for (const std::string& dir : {stale, live, other_name, lock_like, target}) ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    for (const std::string& dir : {stale, live, other_name, lock_like, target}) platform::WriteFileBytes(dir + "/EMBED6", {});
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    platform::WriteFileBytes(plain_file, {});
    std::string foreign;
    if (geteuid() == 0) {
        // Another user's folder of a dead run is theirs to clear.
        foreign = base / ("kalmira-" + dead + "-other0");
        ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
        platform::WriteFileBytes(foreign + "/EMBED6", {});
        ASSERT_EQ(chown(foreign.c_str(), 54321, 54321), 0);
    }

    EXPECT_EQ(platform::RemoveStaleRunDirectories(base.Path()), 1);
    EXPECT_FALSE(platform::DirectoryExists(stale));
    EXPECT_TRUE(platform::FileExists(live + "/EMBED6"));
    EXPECT_TRUE(platform::FileExists(other_name + "/EMBED6"));
    EXPECT_TRUE(platform::FileExists(lock_like + "/EMBED6"));
    EXPECT_TRUE(platform::FileExists(target + "/EMBED6"));  // not through the link
    struct stat st {};
    EXPECT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(platform::FileExists(plain_file));
    if (!foreign.empty()) {
        EXPECT_TRUE(platform::FileExists(foreign + "/EMBED6"));
    }
}

// The child side of the signal test below: makes its folder, puts a file in
// it, reports the path on descriptor 3 and waits for the signal. With
// "quit-handler" a handler that ends the program normally was there first,
// as the window system's is.
constexpr char kChildMode[] = "KALMIRA_RUN_DIRECTORY_CHILD";
volatile sig_atomic_t quit_asked = 0;

TEST(RunDirectoryChild, WaitForTheSignal) {
    const char* mode = std::getenv(kChildMode);
    if (!mode) GTEST_SKIP() << "runs only as the child of EndingSignalsRemoveTheFolder";
    if (std::string(mode) == "quit-handler") signal(SIGTERM, [](int) { quit_asked = 1; });
    const std::string run = platform::CreateRunDirectory();
    platform::WriteFileBytes(run + "EMBED6", std::vector<uint8_t>(1000, 1));
    const std::string line = run + "\n";
    if (write(3, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
    close(3);
    while (!quit_asked) usleep(1000);
    std::exit(0);  // the normal exit
}

struct ChildEnd {
    bool signalled;
    int code;  // the signal, or the exit status
};

// Runs this test program as the child above and ends it with signal.
ChildEnd RunChildAndSend(const std::string& tmpdir, const char* mode, int signal_number, std::string& run) {
    int report[2];
    if (pipe(report) != 0) return {false, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(report[1], 3);
        // As a program started from a terminal has them, whatever ours are.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
        setenv("TMPDIR", tmpdir.c_str(), 1);
        setenv(kChildMode, mode, 1);
        execl("/proc/self/exe", "test_platform", "--gtest_filter=RunDirectoryChild.WaitForTheSignal", nullptr);
        _exit(127);
    }
    close(report[1]);
    char c = 0;
    pollfd wait_for{report[0], POLLIN, 0};
    while (poll(&wait_for, 1, 10000) == 1 && read(report[0], &c, 1) == 1 && c != '\n') run += c;
    close(report[0]);
    EXPECT_TRUE(platform::FileExists(run + "EMBED6")) << "the child made no folder: '" << run << "'";
    kill(pid, signal_number);
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 10000) {
            ADD_FAILURE() << "the child outlived the signal";
            kill(pid, SIGKILL);
        }
        usleep(1000);
    }
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

TEST(RunDirectory, EndingSignalsRemoveTheFolder) {
    const struct {
        const char* mode;
        int signal_number;
        ChildEnd end;
    } cases[] = {
        {"wait", SIGHUP, {true, SIGHUP}},
        {"wait", SIGTERM, {true, SIGTERM}},
        {"wait", SIGINT, {true, SIGINT}},
        // The handler that was there first gets the signal and the program
        // ends normally, removing its folder on the way out.
        {"quit-handler", SIGTERM, {false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.signal_number));
        TempDir base;
        std::string run;
        const ChildEnd end = RunChildAndSend(base.Path(), c.mode, c.signal_number, run);
        EXPECT_EQ(end.signalled, c.end.signalled);
        EXPECT_EQ(end.code, c.end.code);
        EXPECT_FALSE(run.empty());
        EXPECT_EQ(platform::ListDirectory(base.Path()), std::vector<std::string>{});
    }
}

}  // namespace
