// The program's command line is answered before any display is opened: with
// no display at all, --help and --version print and end with 0, a mistake
// prints the usage to stderr and ends with 2.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with these arguments and no display in its environment.
Outcome RunWithoutDisplay(const std::vector<std::string>& args) {
    TempDir dir;
    std::vector<std::string> argv{KALMIRA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> arg_pointers;
    for (std::string& a : argv) arg_pointers.push_back(a.data());
    arg_pointers.push_back(nullptr);
    std::string home = "HOME=" + dir.Path(), path = "PATH=/usr/bin:/bin";
    char* env[] = {home.data(), path.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        alarm(20);  // a program that opened a window after all would wait here
        execve(arg_pointers[0], arg_pointers.data(), env);
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    outcome.out = ReadText(dir / "out");
    outcome.err = ReadText(dir / "err");
    return outcome;
}

TEST(CommandLine, IsAnsweredWithoutADisplay) {
    const Outcome help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kalmira", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--scale"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kalmira ", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");

    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--scale", "5"}, {"--scale"}, {"--scale=two"}}) {
        const Outcome mistake = RunWithoutDisplay(wrong);
        EXPECT_EQ(mistake.status, 2) << wrong.front();
        EXPECT_EQ(mistake.out, "");
        EXPECT_EQ(mistake.err.rfind("kalmira: ", 0), 0u) << mistake.err;
        EXPECT_NE(mistake.err.find("Usage: kalmira"), std::string::npos);
    }
}

}  // namespace
