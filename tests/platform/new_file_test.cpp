// Writing a new file: a taken name is never replaced (nor a link followed),
// the next free number is used, and a file that cannot be written whole is
// removed again.
#include "platform/new_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', '!'};

TEST(NewFile, TakenNamesKeepTheirBytesAndTheNextNumberIsUsed) {
    TempDir dir;
    EXPECT_EQ(platform::WriteNewFile(dir.Path(), "Dom", ".png", kOld), dir / "Dom.png");
    // A link under the next name is taken too, and its target stays as it was.
    ASSERT_EQ(symlink((dir / "target").c_str(), (dir / "Dom (2).png").c_str()), 0);
    platform::WriteFileBytes(dir / "Dom (3).png", kOld);

    EXPECT_EQ(platform::WriteNewFile(dir.Path() + "/", "Dom", ".png", kNew), dir / "Dom (4).png");
    EXPECT_EQ(platform::ReadFileBytes(dir / "Dom (4).png"), kNew);
    EXPECT_EQ(platform::ReadFileBytes(dir / "Dom.png"), kOld);
    EXPECT_EQ(platform::ReadFileBytes(dir / "Dom (3).png"), kOld);
    EXPECT_FALSE(platform::FileExists(dir / "target"));
    EXPECT_EQ(platform::ListDirectory(dir.Path()),
              (std::vector<std::string>{"Dom (2).png", "Dom (3).png", "Dom (4).png", "Dom.png"}));
}

TEST(NewFile, AFolderThatCannotBeWrittenIsAnErrorWithoutAFile) {
    TempDir dir;
    try {
        platform::WriteNewFile(dir / "none", "Dom", ".png", kNew);
        ADD_FAILURE() << "written into a folder that does not exist";
    } catch (const platform::NewFileError& error) {
        EXPECT_EQ(error.Error(), ENOENT);
    }
    EXPECT_TRUE(platform::ListDirectory(dir.Path()).empty());
}

TEST(NewFile, AFileThatCannotBeWrittenWholeIsRemoved) {
    TempDir dir;
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    rlimit limit = saved;
    limit.rlim_cur = 2;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        platform::WriteNewFile(dir.Path(), "Dom", ".png", kNew);
        ADD_FAILURE() << "written past the size limit";
    } catch (const platform::NewFileError& error) {
        EXPECT_EQ(error.Error(), EFBIG);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_TRUE(platform::ListDirectory(dir.Path()).empty()) << "no partial file stays";
}

}  // namespace
