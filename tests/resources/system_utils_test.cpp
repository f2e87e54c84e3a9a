/*
 * Tests OpenURL and ExecuteFile without starting anything. The fixture's SetUp replaces the
 * program starter with one that records each argument vector and working folder and reports
 * success, and TearDown installs an empty starter again. The expected vectors show that addresses
 * and documents go to xdg-open, while programs get their arguments as separate strings. Only the
 * last two tests touch the real system.
 */
#include "resources/system_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/shell.h"
#include "support/temp_dir.h"

namespace {

// Records what would be started instead of starting it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so TearDown has to replace it before the fixture's vectors are
        // destroyed.
        platform::SetProgramStarter([this](const std::vector<std::string>& argv, const std::string& dir) {
            started_.push_back(argv);
            dirs_.push_back(dir);
            return true;
        });
    }
    void TearDown() override { platform::SetProgramStarter({}); }

    std::vector<std::vector<std::string>> started_;
    std::vector<std::string> dirs_;
};

TEST_F(ShellTest, OpenUrlAddsTheWebPrefixOnlyWithoutAScheme) {
    const struct {
        const char* address;
        const char* opened;
    } cases[] = {
        {"mailto:biuro@example.com", "mailto:biuro@example.com"},
        {"http://example.com/a b", "http://example.com/a b"},
        {"https://example.com", "https://example.com"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"svn+ssh://example.com/x", "svn+ssh://example.com/x"},
        {"www.example.com", "http://www.example.com"},
        {"WWW.example.com:8080/x", "http://WWW.example.com:8080/x"},
        {"example.com", "http://example.com"},
        {"c:\\plan.pdf", "http://c:\\plan.pdf"},
        {"1x:y", "http://1x:y"},
    };
    for (const auto& c : cases) {
        // started_ is cleared on each round, so the comparison sees only this address's call.
        started_.clear();
        EXPECT_TRUE(OpenURL(c.address));
        EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"xdg-open", c.opened}})) << c.address;
    }
}

// Changes the working folder for the scope.
class ScopedWorkingFolder {
public:
    // getcwd with a null buffer allocates the old folder with malloc; the destructor changes back
    // to it and frees it.
    explicit ScopedWorkingFolder(const std::string& dir) : old_(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(dir.c_str()), 0); }
    ~ScopedWorkingFolder() {
        EXPECT_EQ(chdir(old_), 0);
        std::free(old_);
    }

private:
    char* old_;
};

// Writes a shell script and marks it executable, so a lookup in the working folder would find
// something it could start.
void PlantProgram(const std::string& path) {
    const std::string script = "#!/bin/sh\n";
    platform::WriteFileBytes(path, std::vector<uint8_t>(script.begin(), script.end()));
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

TEST_F(ShellTest, AddressesAndRelativeNamesNeverStartAProgramOfTheWorkingFolder) {
    // Programs planted where the user started the presentation, named as
    // the link addresses read as paths whose case is ignored.
    TempDir cwd;
    ASSERT_EQ(mkdir((cwd / "HTTP:").c_str(), 0755), 0);
    PlantProgram(cwd / "HTTP:/WWW.EXAMPLE.PL");
    PlantProgram(cwd / "WWW.EXAMPLE.PL");
    PlantProgram(cwd / "mailto:biuro@example.pl");
    PlantProgram(cwd / "run.sh");
    ScopedWorkingFolder inside(cwd.Path());

    using V = std::vector<std::string>;
    // Each address must reach xdg-open as an address, even though a file of a matching name sits
    // in the working folder.
    EXPECT_TRUE(OpenURL("http://www.example.pl"));
    EXPECT_TRUE(OpenURL("www.example.pl"));
    EXPECT_TRUE(OpenURL("mailto:biuro@example.pl"));
    EXPECT_TRUE(ExecuteFile("http://www.example.pl", "", ""));
    EXPECT_TRUE(ExecuteFile("www.example.pl", "", ""));
    EXPECT_EQ(started_, (std::vector<V>{{"xdg-open", "http://www.example.pl"},
                                         {"xdg-open", "http://www.example.pl"},
                                         {"xdg-open", "mailto:biuro@example.pl"},
                                         {"xdg-open", "http://www.example.pl"},
                                         {"xdg-open", "http://www.example.pl"}}));
    // A relative program name is taken in the program's own folder.
    started_.clear();
    // run.sh exists only in the working folder, so both spellings fail and nothing is recorded.
    EXPECT_FALSE(ExecuteFile("run.sh", "", ""));
    EXPECT_FALSE(ExecuteFile(".\\run.sh", "", ""));
    EXPECT_EQ(started_, std::vector<V>{});
}

TEST_F(ShellTest, ProgramsGetAnArgumentVectorNeverAShellLine) {
    TempDir dir;
    const std::string program = dir / "tool.sh";
    platform::WriteFileBytes(program, std::vector<uint8_t>{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    // The arguments are split on spaces, with double quotes grouping words. Shell characters such
    // as ; and $( ) pass through as plain text inside one element.
    EXPECT_TRUE(ExecuteFile(program, "-a \"two words\" ;rm$(x)", dir.Path()));
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0], (std::vector<std::string>{program, "-a", "two words", ";rm$(x)"}));
    // The third argument of ExecuteFile becomes the working folder handed to the starter.
    EXPECT_EQ(dirs_[0], dir.Path());
    // A document goes to the desktop's handler.
    platform::WriteFileBytes(dir / "plan.pdf", {});
    EXPECT_TRUE(ExecuteFile(dir / "plan.pdf", "", ""));
    EXPECT_EQ(started_[1], (std::vector<std::string>{"xdg-open", dir / "plan.pdf"}));
    EXPECT_FALSE(ExecuteFile("", "", ""));
}

// These calls use the real starter: a missing program returns false, and "true" is found and
// succeeds.
TEST(SystemUtils, RealStartsReportFailure) {
    EXPECT_FALSE(platform::StartProgram({"/nonexistent/program"}));
    EXPECT_TRUE(platform::StartProgram({"true"}));
}

TEST(SystemUtils, TempDirectoryEndsWithASeparator) {
    const std::string dir = TempDirectory();
    ASSERT_FALSE(dir.empty());
    // The trailing slash lets callers append a file name directly.
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(platform::DirectoryExists(dir));
}

}  // namespace
