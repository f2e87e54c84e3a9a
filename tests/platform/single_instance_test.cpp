/*
 * Checks platform::SingleInstance, which keeps a second copy of a program from running by locking
 * a file. The file's name depends on the user and the exact executable path, and it lives in
 * XDG_RUNTIME_DIR or else in the temporary directory. Acquire returns false only when another
 * holder has the lock. It returns true either when it takes the lock or when no usable lock file
 * can be had, and Held tells these two cases apart. The lock ends when its holder object is
 * destroyed or its process dies.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// Keeps the lock files of these tests in a private runtime directory.
class SingleInstanceTest : public ::testing::Test {
protected:
    // dir_ is declared before saved_ and had_, and members are built before the constructor body
    // runs, so its Path is ready here.
    SingleInstanceTest() {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old, had_ = true;
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    ~SingleInstanceTest() override {
        if (had_) setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }

    TempDir dir_;
    std::string saved_;
    bool had_ = false;
    // Only a path used to name the lock file; nothing is opened or run there.
    const std::string exe_ = "/opt/kalmira/bin/kalmira";
};

TEST_F(SingleInstanceTest, LockFileNamesUserAndExecutable) {
    const std::string file = platform::SingleInstance::LockFileFor(exe_);
    EXPECT_EQ(platform::ExtractFileDir(file), dir_.Path());
    // The user id must appear in the name, between dashes.
    EXPECT_NE(file.find("-" + std::to_string(getuid()) + "-"), std::string::npos) << file;
    EXPECT_EQ(file, platform::SingleInstance::LockFileFor(exe_));
    EXPECT_NE(file, platform::SingleInstance::LockFileFor(exe_ + "2"));
    // The name depends on the exact path, letter case included.
    EXPECT_NE(file, platform::SingleInstance::LockFileFor("/opt/kalmira/bin/Kalmira"));

    // Without a runtime directory the system's temporary directory serves.
    unsetenv("XDG_RUNTIME_DIR");
    // TempPath is compared with a trailing slash, which ExtractFileDir drops.
    EXPECT_EQ(platform::ExtractFileDir(platform::SingleInstance::LockFileFor(exe_)) + "/", platform::TempPath());
}

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstGoes) {
    auto first = std::make_unique<platform::SingleInstance>();
    platform::SingleInstance second, other_program;
    EXPECT_TRUE(first->Acquire(exe_));
    // Asking again while holding the lock succeeds and keeps the lock.
    EXPECT_TRUE(first->Acquire(exe_));  // asking again keeps it
    EXPECT_FALSE(second.Acquire(exe_));
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(other_program.Acquire(exe_ + ".other"));
    // Destroying the first holder releases the lock, so the second can now take it.
    first.reset();
    EXPECT_TRUE(second.Acquire(exe_));
    EXPECT_TRUE(second.Held());
}

TEST_F(SingleInstanceTest, ALockFileOfAnotherUserNeitherHoldsNorBlocks) {
    if (getuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    const std::string file = platform::SingleInstance::LockFileFor(exe_);
    const int theirs = ::open(file.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(theirs, 0);
    // The lock file now belongs to another user and is locked by them. Acquire lets the program
    // start (true) but holds nothing (Held is false).
    ASSERT_EQ(::fchown(theirs, 65534, 65534), 0);
    ASSERT_EQ(::flock(theirs, LOCK_EX), 0);  // and they hold it
    platform::SingleInstance mine;
    EXPECT_TRUE(mine.Acquire(exe_));
    EXPECT_FALSE(mine.Held());
    ::close(theirs);
}

TEST_F(SingleInstanceTest, LockOfAnotherProcessHoldsUntilItDies) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::SingleInstance guard;
        const char answer = guard.Acquire(exe_) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        // The child is killed by SIGKILL, so no destructor runs. The lock must still end with the
        // process.
        pause();  // killed by the parent, without any clean-up
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(answer, 'y');
    platform::SingleInstance mine;
    EXPECT_FALSE(mine.Acquire(exe_));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is fully reaped so that its lock is gone before Acquire is retried.
    waitpid(child, &status, 0);
    EXPECT_TRUE(mine.Acquire(exe_));
}

TEST_F(SingleInstanceTest, SymbolicLinkIsNotFollowed) {
    const std::string target = dir_ / "victim";
    // A symbolic link takes the place of the lock file. Acquire must neither follow it nor create
    // its target.
    ASSERT_EQ(symlink(target.c_str(), platform::SingleInstance::LockFileFor(exe_).c_str()), 0);
    platform::SingleInstance guard;
    EXPECT_TRUE(guard.Acquire(exe_));  // no guard to be had: the program still starts
    EXPECT_FALSE(guard.Held());
    EXPECT_FALSE(platform::FileExists(target));
}

}  // namespace
