// The data folder beside the executable: the installed layout
// <prefix>/bin + <prefix>/share/kalmira, else the executable's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// DataFolderFor returns <prefix>/share/kalmira/ only when the executable sits in a bin folder and
// that share entry is a directory. Otherwise it returns the executable's own folder. A bare name
// gives "./", and every result ends with a slash.
TEST(DataFolder, InstalledLayoutOrTheExecutablesOwnFolder) {
    TempDir root;
    ASSERT_FALSE(root.Path().empty());
    namespace fs = std::filesystem;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/kalmira");
    fs::create_directories(root / "build");
    fs::create_directories(root / "opt/bin");
    // opt has a share folder but no kalmira inside it, so opt/bin/kalmira must fall back to its
    // own folder.
    fs::create_directories(root / "opt/share");  // a share folder without ours
    fs::create_directories(root / "odd/bin");
    fs::create_directories(root / "odd/share");
    // Here share/kalmira exists but is a file, which must not count as the data folder.
    std::ofstream(root / "odd/share/kalmira") << "a file, not a folder";

    const struct {
        std::string exe, folder;
    } cases[] = {
        {root / "usr/bin/kalmira", root / "usr/share/kalmira/"},
        {root / "build/kalmira", root / "build/"},
        {root / "opt/bin/kalmira", root / "opt/bin/"},
        {root / "odd/bin/kalmira", root / "odd/bin/"},
        {"kalmira", "./"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DataFolderFor(c.exe), c.folder) << c.exe;
}

TEST(DataFolder, TheRunningProgramFromTheBuildTreeUsesItsOwnFolder) {
    // The test binary is not in that installed layout, so the result is expected to be its own
    // directory plus a slash.
    EXPECT_EQ(platform::DataFolder(), platform::ExtractFileDir(platform::ExeFileName()) + "/");
}

}  // namespace
