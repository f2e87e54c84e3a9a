/*
 * Turns the argument list into a CommandLine and answers every case that does not run the program.
 * ParseCommandLine walks the arguments once and returns early for help, version or the first
 * mistake. The only option it keeps is --scale, in either spelling, and a later --scale replaces
 * an earlier one. AnswerCommandLine then writes to the given streams and returns an exit status,
 * or nothing so that the caller goes on to run.
 */
#include "app/command_line.h"

#include "platform/display_scale.h"

namespace {

CommandLine Mistake(std::string what) {
    CommandLine result;
    result.action = CommandLine::Action::Mistake;
    result.mistake = std::move(what);
    return result;
}

CommandLine Answer(CommandLine::Action action) {
    CommandLine result;
    result.action = action;
    return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help and version win as soon as they are met, even if a bad argument comes after them.
        if (arg == "--help" || arg == "-h") return Answer(CommandLine::Action::Help);
        if (arg == "--version") return Answer(CommandLine::Action::Version);
        std::string value;
        if (arg == "--scale") {
            // The separate form takes the next argument as its value. Given as the last argument,
            // it is a mistake.
            if (i + 1 == args.size()) return Mistake("option '--scale' needs a value");
            value = args[++i];
        } else if (arg.rfind("--scale=", 0) == 0) {
            value = arg.substr(8);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Mistake("unknown option '" + arg + "'");
        } else {
            return Mistake("unexpected argument '" + arg + "'");
        }
        result.scale = platform::ParseDisplayScale(value);
        if (!result.scale) return Mistake("invalid scale '" + value + "' (a whole number from 1 to 4)");
    }
    return result;
}

std::string UsageText() {
    return "Usage: kalmira [OPTION]...\n"
           "Shows the house presentation and its colour configurator in a window.\n"
           "\n"
           "Options:\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "      --scale N    show every pixel of the window as an N x N block (N a\n"
           "                   whole number from 1 to 4); without it the scale comes\n"
           "                   from GDK_SCALE, else from the X resource Xft.dpi\n"
           "                   (dpi / 96, rounded down), else it is 1\n"
           "\n"
           "The viewer's own colour compositions are kept in\n"
           "  ${XDG_CONFIG_HOME:-$HOME/.config}/Brenvik/Tavolin/Morwena.ini\n";
}

std::string VersionText() { return "kalmira " KALMIRA_VERSION "\n"; }

std::optional<int> AnswerCommandLine(const CommandLine& command_line, std::FILE* out, std::FILE* err) {
    switch (command_line.action) {
    case CommandLine::Action::Run: return std::nullopt;
    case CommandLine::Action::Help: std::fputs(UsageText().c_str(), out); return 0;
    case CommandLine::Action::Version: std::fputs(VersionText().c_str(), out); return 0;
    case CommandLine::Action::Mistake:
        std::fprintf(err, "kalmira: %s\n", command_line.mistake.c_str());
        std::fputs(UsageText().c_str(), err);
        return 2;
    }
    // Reached only if action holds a value outside the enum.
    return std::nullopt;
}
