/*
 * StartProgram hands its argv and directory to a test starter when one is set, and otherwise to
 * Spawn, which runs the program through posix_spawnp and leaves a detached thread to reap it and
 * report a failing status. The starter lives in a function-local static, so SetProgramStarter and
 * StartProgram share it. OpenWithDesktop goes through StartProgram and narrows on_failure to
 * xdg-open's "no program found" status. SplitArguments stands apart: it only turns a parameter
 * text into an argument vector.
 */
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// A function-local static is built on first use, so it exists before SetProgramStarter or
// StartProgram first touches it.
ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

bool Spawn(const std::vector<std::string>& argv, const std::string& dir, ExitFailure on_failure) {
    // An empty vector or program name returns false before anything is started.
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    // posix_spawnp wants char* pointers; the c_str pointers stay valid while argv lives, which
    // covers the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts in its own process group, out of reach of signals
    // meant for us.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's process group id its own pid.
    posix_spawnattr_setpgroup(&attr, 0);

    pid_t pid = 0;
    // posix_spawnp searches PATH when args[0] has no "/"; rc is an error number, not a value left
    // in errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Reap the child whenever it ends, so that it leaves no zombie.
    std::thread([pid, on_failure = std::move(on_failure)] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        // A child killed by a signal counts as a failure, like any non-zero exit.
        if (on_failure && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) on_failure(status);
    }).detach();
    return true;
}

}  // namespace

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }

bool StartProgram(const std::vector<std::string>& argv, const std::string& dir, ExitFailure on_failure) {
    // A test starter gets no on_failure, so on_failure is never called on this path.
    if (Starter()) return Starter()(argv, dir);
    return Spawn(argv, dir, std::move(on_failure));
}

bool OpenWithDesktop(const std::string& target, ExitFailure on_failure) {
    // xdg-open's status when no program for the target could be found.
    constexpr int kNoProgramFound = 3;
    ExitFailure no_program;
    // With no on_failure, no_program stays empty and the reaping thread reports nothing.
    if (on_failure)
        no_program = [on_failure = std::move(on_failure)](int status) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == kNoProgramFound) on_failure(status);
        };
    return StartProgram({"xdg-open", target}, {}, std::move(no_program));
}

std::vector<std::string> SplitArguments(std::string_view parameters) {
    std::vector<std::string> args;
    std::string current;
    bool in_quotes = false, have = false;
    // Example: a "b c" "" gives "a", "b c" and an empty argument; quotes inside a word join it, so
    // x"y z" gives "xy z".
    for (char c : parameters) {
        if (c == '"') {
            in_quotes = !in_quotes;
            have = true;
        } else if ((c == ' ' || c == '\t') && !in_quotes) {
            if (have) args.push_back(current);
            current.clear();
            have = false;
        } else {
            current += c;
            have = true;
        }
    }
    if (have) args.push_back(current);
    return args;
}

}  // namespace platform
