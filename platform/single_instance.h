#pragma once
// The single-instance guard: one running copy per user and executable. The
// guard is an advisory lock (flock) on a file whose name carries the user id
// and a hash of the executable's full path, in $XDG_RUNTIME_DIR (else the
// system's temporary directory). The lock goes with the process, however it
// ends, so a crashed copy never blocks the next start.
#include <string>
#include <string_view>

namespace platform {

class SingleInstance {
public:
    // The lock file that stands for this user and that executable.
    static std::string LockFileFor(std::string_view exe_path);

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock for exe_path. False only when another holder has it:
    // a lock file that cannot be opened at all does not stop the program.
    bool Acquire(std::string_view exe_path);
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The guard of this process for its own executable, held until the process
// ends. False when another copy of the program runs for this user.
bool ClaimSingleInstance();

}  // namespace platform
