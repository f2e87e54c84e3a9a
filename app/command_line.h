#pragma once
// The program's command line. It is read before any display is opened, so
// --help, --version and mistakes are answered on any terminal.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Mistake };
    Action action = Action::Run;
    std::optional<int> scale;  // --scale N
    std::string mistake;       // what was wrong, for Action::Mistake
};

// Reads the arguments after the program's name, left to right: --help and
// --version answer at once, the first mistake stops the reading.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

// Help and version go to out with status 0; a mistake goes to err with the
// usage and status 2. None when the program is to run.
std::optional<int> AnswerCommandLine(const CommandLine& command_line, std::FILE* out, std::FILE* err);
