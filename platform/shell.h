#pragma once
// Starting programs and opening documents or addresses with the desktop's
// handler. Nothing goes through a shell: programs get an argument vector.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts argv[0] (looked up on PATH when it has no "/") with the arguments,
// in directory dir when not empty, without waiting for it. True when the
// program could be started.
bool StartProgram(const std::vector<std::string>& argv, const std::string& dir = {});

// Opens a document, web or mail address with the desktop's handler
// (xdg-open). True when the handler could be started.
bool OpenWithDesktop(const std::string& target);

// Splits a parameter text into arguments: blanks separate, double quotes
// group (and are removed). No other character is special.
std::vector<std::string> SplitArguments(std::string_view parameters);

// Replaces how programs are started, for tests: the handler receives what
// StartProgram would run. An empty function restores the real one.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv, const std::string& dir)>;
void SetProgramStarter(ProgramStarter starter);

}  // namespace platform
