/*
 * Runs both ends of the raise socket. The constructor binds a nonblocking stream socket at the
 * path derived from the lock file and starts a thread that polls it together with an eventfd. The
 * destructor signals the eventfd, joins that thread, then removes the socket file. Each accepted
 * connection whose peer has our uid posts msg to target through the current Application.
 */
#include "platform/instance_channel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exception.h"
#include "platform/single_instance.h"

namespace platform {

namespace {

bool AddressFor(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path also needs the terminating zero, so a path as long as the array is refused.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsUs(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // A failed credential query counts as a foreign peer.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

std::string RaiseChannel::SocketFor(std::string_view exe_path) {
    std::string path = SingleInstance::LockFileFor(exe_path);
    // Replaces the last five characters, the length of ".lock", with ".sock".
    path.replace(path.size() - std::strlen(".lock"), std::string::npos, ".sock");
    return path;
}

RaiseChannel::RaiseChannel(std::string_view exe_path, Handle target, uint32_t msg) : path_(SocketFor(exe_path)) {
    sockaddr_un address;
    if (!AddressFor(path_, address)) throw Exception("The socket path " + path_ + " is too long");
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ < 0) throw Exception("Cannot make a socket: " + std::string(std::strerror(errno)));
    // Whoever made a socket here before ran without the lock we hold now:
    // it is left over from a copy that has ended.
    ::unlink(path_.c_str());
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 4) != 0) {
        const std::string why = std::strerror(errno);
        ::close(socket_);
        throw Exception("Cannot listen on " + path_ + ": " + why);
    }
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    listener_ = std::thread([this, target, msg] { Listen(target, msg); });
}

RaiseChannel::~RaiseChannel() {
    const uint64_t one = 1;
    // The count written only has to be nonzero to wake the poll in Listen; joining before the
    // closes keeps the thread from polling closed descriptors.
    [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
    listener_.join();
    ::unlink(path_.c_str());
    ::close(socket_);
    ::close(stop_);
}

void RaiseChannel::Listen(Handle target, uint32_t msg) {
    for (;;) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {stop_, POLLIN, 0}};
        // An interrupted poll loops again; any other failure ends the listener.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        // A stop request ends the loop even when a connection is waiting too.
        if (fds[1].revents) return;
        const int peer = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) continue;
        const bool ours = PeerIsUs(peer);
        ::close(peer);
        if (!ours) continue;
        if (Application* app = Application::Current()) app->Post(target, msg);
    }
}

bool AskRunningCopyToRaise(std::string_view exe_path) {
    sockaddr_un address;
    if (!AddressFor(RaiseChannel::SocketFor(exe_path), address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The connection is the request; a listener of another user hears nothing more.
    const bool asked =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && PeerIsUs(fd);
    ::close(fd);
    return asked;
}

}  // namespace platform
