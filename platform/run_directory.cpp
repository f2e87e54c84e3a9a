#include "platform/run_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/exception.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr char kPrefix[] = "kalmira-";

// Removes the folder name (relative to parent, or a full path with
// AT_FDCWD) with the files directly in it, when it is a real folder owned by
// owner. Only async-signal-safe calls, so that a signal handler can use it.
bool RemoveFolderAt(int parent, const char* name, uid_t owner) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != owner) {
        ::close(fd);
        return false;
    }
    // Entries removed while a listing is read can hide others from that
    // reading: list again until a pass removes nothing.
    alignas(dirent64) char buffer[4096];
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(fd, 0, SEEK_SET);
        ssize_t size = 0;
        while ((size = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* entry_name = entry->d_name;
                if (std::strcmp(entry_name, ".") == 0 || std::strcmp(entry_name, "..") == 0) continue;
                if (::unlinkat(fd, entry_name, 0) == 0) removed = true;
            }
        }
    }
    ::close(fd);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// The folders this process made, for removal from a signal handler: a slot's
// path is written before the slot is marked used.
struct Slot {
    char path[PATH_MAX];
    std::atomic<bool> used;
};
Slot slots[8];
static_assert(std::atomic<bool>::is_always_lock_free);

void RemoveRegisteredFolders() {
    for (Slot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) RemoveFolderAt(AT_FDCWD, slot.path, ::geteuid());
    }
}

void Register(const std::string& path) {
    for (Slot& slot : slots) {
        if (slot.used.load(std::memory_order_relaxed) || path.size() >= sizeof slot.path) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return;
    }
    // All slots taken: the folder still goes at its owner's normal removal.
}

void Unregister(const std::string& path) {
    for (Slot& slot : slots) {
        if (slot.used.load(std::memory_order_relaxed) && path == slot.path) slot.used.store(false, std::memory_order_release);
    }
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous_actions[std::size(kEndingSignals)];
struct sigaction our_action;
volatile sig_atomic_t forwarded[std::size(kEndingSignals)];

bool IsHandler(const struct sigaction& action) { return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN; }

void OnEndingSignal(int number, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    size_t i = 0;
    while (kEndingSignals[i] != number) ++i;
    const struct sigaction& before = previous_actions[i];
    if (IsHandler(before) && !forwarded[i]) {
        // A handler set up before ours (the window system's) asks the loop
        // to end; the normal exit then removes the folders. A second signal
        // of the same kind, while that exit hangs, ends the program here.
        forwarded[i] = 1;
        if (before.sa_flags & SA_SIGINFO)
            before.sa_sigaction(number, info, context);
        else
            before.sa_handler(number);
        ::sigaction(number, &our_action, nullptr);  // it may have put itself back
        errno = saved_errno;
        return;
    }
    RemoveRegisteredFolders();
    ::signal(number, SIG_DFL);
    ::raise(number);  // delivered with the default action once this returns
    errno = saved_errno;
}

void InstallRemoval() {
    our_action.sa_sigaction = OnEndingSignal;
    our_action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&our_action.sa_mask);
    for (int number : kEndingSignals) sigaddset(&our_action.sa_mask, number);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &previous_actions[i]);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (previous_actions[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &our_action, nullptr);
    }
    std::atexit(RemoveRegisteredFolders);
}

// The pid in a name "kalmira-<pid>-XXXXXX" (six letters or digits, as
// mkdtemp fills them in), or 0 for any other name, such as the
// single-instance lock "kalmira-<uid>-<hash>.lock".
pid_t RunPid(const std::string& name) {
    const size_t prefix = sizeof kPrefix - 1;
    if (name.compare(0, prefix, kPrefix) != 0) return 0;
    const char* first = name.data() + prefix;
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc() || end == first || pid <= 0 || last - end != 7 || *end != '-') return 0;
    for (const char* c = end + 1; c < last; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) return 0;
    }
    return pid;
}

bool ProcessAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::string CreateRunDirectory() {
    static std::once_flag once;
    std::call_once(once, [] {
        RemoveStaleRunDirectories(TempPath());
        InstallRemoval();
    });
    const std::string base = TempPath();
    std::string path = base + kPrefix + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(path.data()))
        throw Exception("Cannot create a temporary directory in " + base + ": " + std::strerror(errno));
    Register(path);
    return path + "/";
}

void RemoveRunDirectory(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Unregister(folder);
    RemoveFolderAt(AT_FDCWD, folder.c_str(), ::geteuid());
}

int RemoveStaleRunDirectories(const std::string& base) {
    const int dir = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    int removed = 0;
    for (const std::string& name : ListDirectory(base)) {
        const pid_t pid = RunPid(name);
        if (pid > 0 && !ProcessAlive(pid) && RemoveFolderAt(dir, name.c_str(), ::geteuid())) ++removed;
    }
    ::close(dir);
    return removed;
}

}  // namespace platform
