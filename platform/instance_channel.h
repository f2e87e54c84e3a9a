#pragma once
// How a second start reaches the running copy: a unix socket beside the
// single-instance lock (same directory, same name with ".sock"). The
// running copy listens; a second copy connects and leaves, which asks the
// first one to bring its window to the front. Both ends check that the
// other runs as the same user (SO_PEERCRED), so nobody else can raise our
// window or learn that we asked.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "platform/application.h"

namespace platform {

class RaiseChannel {
public:
    // Listens for the copy that holds the lock for exe_path; each request
    // from a process of this user posts msg to target on the main thread.
    // Raises platform::Exception when the socket cannot be set up.
    RaiseChannel(std::string_view exe_path, Handle target, uint32_t msg);
    ~RaiseChannel();
    RaiseChannel(const RaiseChannel&) = delete;
    RaiseChannel& operator=(const RaiseChannel&) = delete;

    static std::string SocketFor(std::string_view exe_path);

private:
    void Listen(Handle target, uint32_t msg);

    std::string path_;
    int socket_ = -1;
    int stop_ = -1;  // an eventfd that ends the listener
    std::thread listener_;
};

// Asks the copy that runs for exe_path to bring its window to the front;
// false when no copy of this user answered.
bool AskRunningCopyToRaise(std::string_view exe_path);

}  // namespace platform
