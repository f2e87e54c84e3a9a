#pragma once
// Starting programs and opening documents or addresses with the desktop's
// handler. Nothing goes through a shell: programs get an argument vector.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Called, on a thread of its own, when a started program ends with a status
// other than 0 (the raw status of waitpid).
using ExitFailure = std::function<void(int status)>;

// Starts argv[0] (looked up on PATH when it has no "/") with the arguments,
// in directory dir when not empty, without waiting for it. True when the
// program could be started; on_failure hears of it if it then fails.
bool StartProgram(const std::vector<std::string>& argv, const std::string& dir = {}, ExitFailure on_failure = {});

// Opens a document, web or mail address with the desktop's handler
// (xdg-open). True when the handler could be started; on_failure hears of
// a handler that found no program to open the target with (its status 3).
// The handler may stay until the program it started ends, and then pass on
// that program's status, so no other status counts as a failure to open.
bool OpenWithDesktop(const std::string& target, ExitFailure on_failure = {});

// Splits a parameter text into arguments: blanks separate, double quotes
// group (and are removed). No other character is special.
std::vector<std::string> SplitArguments(std::string_view parameters);

// Replaces how programs are started, for tests: the handler receives what
// StartProgram would run. An empty function restores the real one.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv, const std::string& dir)>;
void SetProgramStarter(ProgramStarter starter);

}  // namespace platform
