#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace platform {

namespace {

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
uint64_t PathHash(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string LockDirectory() {
    // Never the program's own temporary directory: that one is made per run.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/' && DirectoryExists(runtime))
        return std::string(runtime) + "/";
    return TempPath();
}

}  // namespace

std::string SingleInstance::LockFileFor(std::string_view exe_path) {
    char name[64];
    std::snprintf(name, sizeof name, "kalmira-%u-%016llx.lock", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(PathHash(exe_path)));
    return LockDirectory() + name;
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

bool SingleInstance::Acquire(std::string_view exe_path) {
    if (fd_ >= 0) return true;
    const std::string path = LockFileFor(exe_path);
    // No symbolic links: another user must not point our lock at a file of theirs.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    // In a shared temporary directory the name can be foreseen: a file made
    // by another user is no lock of ours and must not keep us from running.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return true;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    fd_ = fd;
    return true;
}

bool ClaimSingleInstance() {
    static SingleInstance guard;
    return guard.Acquire(ExeFileName());
}

}  // namespace platform
