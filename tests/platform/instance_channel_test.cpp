/*
 * Tests the channel by which a later start of a program asks the running copy to come forward. A
 * RaiseChannel made for an executable path listens on a Unix socket in XDG_RUNTIME_DIR.
 * AskRunningCopyToRaise connects to it, and the request then reaches the listener's handler
 * through the application's message loop. The fixture points XDG_RUNTIME_DIR at a temporary
 * directory and restores it afterwards. A socket file with no listener gets no answer and does not
 * stop a new channel from being made.
 */
#include "platform/instance_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

namespace {

// The message number the channel is given to post; the listener counts only messages carrying it.
constexpr uint32_t kRaise = 1460;

// Counts the raise requests that reach it on the main thread.
class Listener : public platform::MessageTarget {
public:
    // The comparison adds one for each matching message and zero otherwise.
    void HandleMessage(const platform::Message& message) override { raised += message.msg == kRaise; }
    int raised = 0;
};

class InstanceChannelTest : public ::testing::Test {
protected:
    InstanceChannelTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        // had_ records whether a value existed, so the destructor can either put it back or unset
        // the variable.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old, had_ = true;
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    ~InstanceChannelTest() override {
        if (had_) setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }
    // Runs the loop until the listener heard count requests, or gives up.
    void WaitForRaises(const Listener& listener, int count) {
        // At most 200 rounds of 5 ms, about one second, each running pending messages so that a
        // handed-over request gets delivered.
        for (int i = 0; i < 200 && listener.raised < count; ++i) {
            app_.ProcessMessages();
            usleep(5000);
        }
    }

    TempDir dir_;
    std::string saved_;
    bool had_ = false;
    platform::Application app_;
    // The path is only passed to the channel functions, and SocketFor derives the socket's path
    // from it.
    const std::string exe_ = "/opt/kalmira/bin/kalmira";
};

TEST_F(InstanceChannelTest, EachLaterStartReachesTheRunningCopyOnItsMainThread) {
    Listener listener;
    {
        platform::RaiseChannel channel(exe_, listener.WindowHandle(), kRaise);
        struct stat st {};
        // Constructing the channel creates the socket file, directly inside the runtime directory.
        ASSERT_EQ(lstat(platform::RaiseChannel::SocketFor(exe_).c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(platform::ExtractFileDir(platform::RaiseChannel::SocketFor(exe_)), dir_.Path());

        // True once a listener accepted the request, but the count rises only after the loop has
        // run.
        EXPECT_TRUE(platform::AskRunningCopyToRaise(exe_));
        WaitForRaises(listener, 1);
        EXPECT_EQ(listener.raised, 1);
        EXPECT_TRUE(platform::AskRunningCopyToRaise(exe_));
        WaitForRaises(listener, 2);
        EXPECT_EQ(listener.raised, 2);
        // Another executable has a channel of its own.
        EXPECT_FALSE(platform::AskRunningCopyToRaise(exe_ + ".other"));
    }
    // The channel goes with the copy that listened.
    EXPECT_FALSE(platform::AskRunningCopyToRaise(exe_));
    struct stat st {};
    // Destroying the channel removes the socket file too.
    EXPECT_NE(lstat(platform::RaiseChannel::SocketFor(exe_).c_str(), &st), 0);
}

TEST_F(InstanceChannelTest, ALeftOverSocketOfAnEndedCopyIsReplaced) {
    // A copy that crashed leaves its socket file behind, with nobody listening.
    const std::string path = platform::RaiseChannel::SocketFor(exe_);
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most one byte less than sun_path leaves the zero of the value-initialised address
    // as the terminator.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    EXPECT_FALSE(platform::AskRunningCopyToRaise(exe_)) << "nobody listens on a left-over socket";

    Listener listener;
    // The new channel takes the path even though the stale file is still there.
    platform::RaiseChannel channel(exe_, listener.WindowHandle(), kRaise);
    EXPECT_TRUE(platform::AskRunningCopyToRaise(exe_));
    WaitForRaises(listener, 1);
    EXPECT_EQ(listener.raised, 1);
}

}  // namespace
