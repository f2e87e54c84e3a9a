#include "resources/system_utils.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/shell.h"
#include "support/temp_dir.h"

namespace {

// Records what would be started instead of starting it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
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

TEST_F(ShellTest, OpenUrlAddsTheWebPrefixOnlyWhenNeitherPrefixIsThere) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(OpenURL("mailto:biuro@example.com"));
    EXPECT_TRUE(OpenURL("http://example.com/a b"));
    EXPECT_TRUE(OpenURL("www.example.com"));
    EXPECT_TRUE(OpenURL("HTTP://example.com"));
    ASSERT_EQ(started_.size(), 4u);
    EXPECT_EQ(started_[0], (V{"xdg-open", "mailto:biuro@example.com"}));
    EXPECT_EQ(started_[1], (V{"xdg-open", "http://example.com/a b"}));
    EXPECT_EQ(started_[2], (V{"xdg-open", "http://www.example.com"}));
    EXPECT_EQ(started_[3], (V{"xdg-open", "http://HTTP://example.com"}));
}

TEST_F(ShellTest, ProgramsGetAnArgumentVectorNeverAShellLine) {
    TempDir dir;
    const std::string program = dir / "tool.sh";
    platform::WriteFileBytes(program, std::vector<uint8_t>{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    EXPECT_TRUE(ExecuteFile(program, "-a \"two words\" ;rm$(x)", dir.Path()));
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0], (std::vector<std::string>{program, "-a", "two words", ";rm$(x)"}));
    EXPECT_EQ(dirs_[0], dir.Path());
    // A document goes to the desktop's handler.
    platform::WriteFileBytes(dir / "plan.pdf", {});
    EXPECT_TRUE(ExecuteFile(dir / "plan.pdf", "", ""));
    EXPECT_EQ(started_[1], (std::vector<std::string>{"xdg-open", dir / "plan.pdf"}));
    EXPECT_FALSE(ExecuteFile("", "", ""));
}

TEST(SystemUtils, RealStartsReportFailure) {
    EXPECT_FALSE(platform::StartProgram({"/nonexistent/program"}));
    EXPECT_TRUE(platform::StartProgram({"true"}));
}

TEST(SystemUtils, TempDirectoryEndsWithASeparator) {
    const std::string dir = TempDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(platform::DirectoryExists(dir));
}

}  // namespace
