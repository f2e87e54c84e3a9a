/*
 * Checks that ParseCommandLine turns an argument list into an action, an optional scale and a
 * mistake message, and that UsageText names every option and the settings file. It also checks
 * that AnswerCommandLine writes help and version to the out stream with status 0 and mistakes to
 * the error stream with status 2, and returns no status when the program should go on to run.
 * AnswerTo captures both streams in memory so each written text can be compared exactly.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// The table fixes the rules: --scale takes a whole number from 1 to 4, either as the next argument
// or after '=', and the last one given counts. Reading stops at --help, so later arguments go
// unchecked, but an unknown option before it is already a mistake. The scale stays empty whenever
// the action is not Run.
TEST(CommandLine, EachArgumentListIsReadAsItsTableSays) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::optional<int> scale;
        // Only a substring of the real message is compared, so a row holds just the part that must
        // appear; an empty string instead requires the whole message to be empty.
        std::string mistake;  // part of the message
    };
    const Case cases[] = {
        {{}, Action::Run, std::nullopt, ""},
        {{"--help"}, Action::Help, std::nullopt, ""},
        {{"-h"}, Action::Help, std::nullopt, ""},
        {{"--version"}, Action::Version, std::nullopt, ""},
        {{"--scale", "2"}, Action::Run, 2, ""},
        {{"--scale=3"}, Action::Run, 3, ""},
        {{"--scale", "1"}, Action::Run, 1, ""},
        {{"--scale=4"}, Action::Run, 4, ""},
        {{"--scale=2", "--scale", "3"}, Action::Run, 3, ""},  // the last one counts
        {{"--scale=2", "--help"}, Action::Help, std::nullopt, ""},
        {{"--help", "--bogus"}, Action::Help, std::nullopt, ""},  // answered before the rest is read
        {{"--bogus", "--help"}, Action::Mistake, std::nullopt, "unknown option '--bogus'"},
        {{"-x"}, Action::Mistake, std::nullopt, "unknown option '-x'"},
        {{"--help=yes"}, Action::Mistake, std::nullopt, "unknown option '--help=yes'"},
        {{"--Scale=2"}, Action::Mistake, std::nullopt, "unknown option"},
        {{"house.ini"}, Action::Mistake, std::nullopt, "unexpected argument 'house.ini'"},
        {{"--scale"}, Action::Mistake, std::nullopt, "'--scale' needs a value"},
        {{"--scale="}, Action::Mistake, std::nullopt, "invalid scale ''"},
        {{"--scale", "0"}, Action::Mistake, std::nullopt, "invalid scale '0'"},
        {{"--scale", "5"}, Action::Mistake, std::nullopt, "invalid scale '5'"},
        {{"--scale=-1"}, Action::Mistake, std::nullopt, "invalid scale '-1'"},
        {{"--scale=1.5"}, Action::Mistake, std::nullopt, "invalid scale '1.5'"},
        {{"--scale=+2"}, Action::Mistake, std::nullopt, "invalid scale '+2'"},
        {{"--scale", " 2"}, Action::Mistake, std::nullopt, "invalid scale ' 2'"},
        {{"--scale=2x"}, Action::Mistake, std::nullopt, "invalid scale '2x'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The arguments joined with spaces label each failure, so the failing row can be told from
        // the others.
        for (const std::string& a : c.args) shown += a + " ";
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.scale, c.scale) << shown;
        // An empty expected text checks the whole message; a non-empty one checks only that it
        // occurs inside the message.
        if (c.mistake.empty())
            EXPECT_EQ(line.mistake, "") << shown;
        else
            EXPECT_NE(line.mistake.find(c.mistake), std::string::npos) << shown << "-> " << line.mistake;
    }
}

// Each part is searched as a substring, so their order and the text around them are free; "-h,"
// checks that the short form is listed before another spelling of the same option.
TEST(CommandLine, TheUsageNamesEveryOptionAndTheSettingsFile) {
    const std::string usage = UsageText();
    for (const char* part : {"Usage: kalmira", "--help", "-h,", "--version", "--scale N", "GDK_SCALE", "Xft.dpi",
                             "${XDG_CONFIG_HOME:-$HOME/.config}/Brenvik/Tavolin/Morwena.ini"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// What AnswerCommandLine writes to each stream, and the status it returns.
struct Answer {
    std::optional<int> status;
    std::string out, err;
};

// open_memstream gives each stream a growing buffer whose pointer and size become valid only once
// the stream is flushed or closed, so both streams are closed before their text is copied, and the
// buffers are then released with free.
Answer AnswerTo(const std::vector<std::string>& args) {
    char* out_text = nullptr;
    char* err_text = nullptr;
    size_t out_size = 0, err_size = 0;
    std::FILE* out = open_memstream(&out_text, &out_size);
    std::FILE* err = open_memstream(&err_text, &err_size);
    Answer answer;
    answer.status = AnswerCommandLine(ParseCommandLine(args), out, err);
    // Closing before reading is required: before it, out_text and out_size may not hold everything
    // AnswerCommandLine wrote.
    std::fclose(out);
    std::fclose(err);
    answer.out.assign(out_text, out_size);
    answer.err.assign(err_text, err_size);
    std::free(out_text);
    std::free(err_text);
    return answer;
}

TEST(CommandLine, HelpAndVersionGoToStdoutWithZeroAndMistakesToStderrWithTwo) {
    const Answer help = AnswerTo({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, UsageText());
    EXPECT_EQ(help.err, "");

    const Answer version = AnswerTo({"--version"});
    EXPECT_EQ(version.status, 0);
    // KALMIRA_TEST_VERSION is joined to the literals at compile time, so the expected line is the
    // program name, a space, the version and a newline.
    EXPECT_EQ(version.out, "kalmira " KALMIRA_TEST_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const Answer mistake = AnswerTo({"--scale=9"});
    EXPECT_EQ(mistake.status, 2);
    EXPECT_EQ(mistake.out, "");
    // A mistake prints the program's name, the message with the allowed range, and then the full
    // usage text, all on the error stream.
    EXPECT_EQ(mistake.err, "kalmira: invalid scale '9' (a whole number from 1 to 4)\n" + UsageText());

    const Answer run = AnswerTo({"--scale", "2"});
    // No status means the program should run, and nothing at all may be written to either stream.
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");
}

}  // namespace
