// The pictures folder: the user-dirs file's assignment read as the desktop
// writes it, and the fall-back to the home folder wherever it names nothing
// usable.
#include "platform/pictures_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// One row of the parser table: a label printed when the row fails, the text of the user-dirs file,
// and the folder expected from it, or nullopt where the parser must find nothing usable.
struct UserDirsCase {
    const char* what;
    const char* text;
    std::optional<std::string> folder;
};

// The rows pin the parsing rules: $HOME and ${HOME} expand only as that exact name ($HOMEDIR does
// not), a relative or empty value gives nothing, a later assignment replaces an earlier one even
// when the later one is unusable, a trailing slash is dropped ("$HOME/" gives "/home/ala"), and
// backslash escapes inside quotes are undone.
TEST(PicturesFolder, ReadsTheAssignmentOfTheUserDirsFile) {
    const std::string home = "/home/ala";
    const UserDirsCase cases[] = {
        {"as the desktop writes it", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Pulpit\"\nXDG_PICTURES_DIR=\"$HOME/Obrazy\"\n",
         "/home/ala/Obrazy"},
        {"braces", "XDG_PICTURES_DIR=\"${HOME}/Obrazy\"", "/home/ala/Obrazy"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
        {"unquoted, CR LF, spaces", "  XDG_PICTURES_DIR = $HOME/Pictures \r\n", "/home/ala/Pictures"},
        {"spaces and escapes inside", "XDG_PICTURES_DIR=\"$HOME/Moje \\\"obrazy\\\"\"", "/home/ala/Moje \"obrazy\""},
        {"the last assignment counts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"", "/home/ala/B"},
        {"home itself", "XDG_PICTURES_DIR=\"$HOME/\"", "/home/ala"},
        {"trailing slash", "XDG_PICTURES_DIR=\"$HOME/Obrazy/\"", "/home/ala/Obrazy"},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Obrazy\"", std::nullopt},
        {"another key that begins alike", "XDG_PICTURES_DIRS=\"$HOME/Obrazy\"", std::nullopt},
        {"relative", "XDG_PICTURES_DIR=\"Obrazy\"", std::nullopt},
        {"another variable", "XDG_PICTURES_DIR=\"$HOMEDIR/Obrazy\"", std::nullopt},
        {"empty", "XDG_PICTURES_DIR=\"\"", std::nullopt},
        {"a relative last assignment drops an earlier one", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"b\"",
         std::nullopt},
        {"no such line", "XDG_MUSIC_DIR=\"$HOME/Muzyka\"\n", std::nullopt},
        {"no text", "", std::nullopt},
    };
    for (const UserDirsCase& c : cases) EXPECT_EQ(platform::PicturesDirFromUserDirs(c.text, home), c.folder) << c.what;
    // With an empty home string, a value that relies on $HOME yields no folder at all.
    EXPECT_EQ(platform::PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Obrazy\"", ""), std::nullopt)
        << "$HOME without a home";
}

// A private home and configuration folder for the process.
class PicturesFolderFile : public ::testing::Test {
protected:
    // The saved values are taken before HOME and XDG_CONFIG_HOME are overwritten, and the config
    // folder is created before the variable names it, so PicturesFolder only ever sees the
    // temporary home.
    PicturesFolderFile() {
        Keep("HOME", saved_home_);
        Keep("XDG_CONFIG_HOME", saved_config_);
        platform::CreateDirectoryExclusive(home_ / "config", 0700);
        setenv("HOME", home_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    }
    // Restores both variables, unsetting the ones that were unset before, so later tests in the
    // same process see the environment they started with.
    ~PicturesFolderFile() override {
        Restore("HOME", saved_home_);
        Restore("XDG_CONFIG_HOME", saved_config_);
    }
    // Writes user-dirs.dirs into the folder that XDG_CONFIG_HOME names after the constructor has
    // run.
    void WriteUserDirs(const std::string& text) {
        platform::WriteFileBytes(home_ / "config/user-dirs.dirs", std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Leaves saved empty when the variable is unset, which Restore then reads as "unset it again".
    static void Keep(const char* name, std::optional<std::string>& saved) {
        if (const char* value = std::getenv(name)) saved = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    // HOME points at this folder for the whole test.
    TempDir home_;
    std::optional<std::string> saved_home_, saved_config_;
};

// The order of the steps matters: with no file the home comes back, a file that names a missing
// folder also gives home, creating that folder makes it the answer, and a relative value falls
// back to home even though Obrazy now exists.
TEST_F(PicturesFolderFile, TheNamedFolderWhenItExistsElseHome) {
    EXPECT_EQ(platform::PicturesFolder(), home_.Path()) << "no user-dirs file";
    WriteUserDirs("XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n");
    EXPECT_EQ(platform::PicturesFolder(), home_.Path()) << "the folder does not exist";
    ASSERT_TRUE(platform::CreateDirectoryExclusive(home_ / "Obrazy", 0700));
    EXPECT_EQ(platform::PicturesFolder(), home_ / "Obrazy");
    WriteUserDirs("XDG_PICTURES_DIR=\"Obrazy\"\n");
    EXPECT_EQ(platform::PicturesFolder(), home_.Path()) << "relative";

    // A relative XDG_CONFIG_HOME is ignored: ~/.config counts.
    setenv("XDG_CONFIG_HOME", "config", 1);
    // Only the file under ~/.config names Obrazy, and the config file still names a relative
    // folder, so getting Obrazy back proves the relative XDG_CONFIG_HOME was ignored.
    ASSERT_TRUE(platform::CreateDirectoryExclusive(home_ / ".config", 0700));
    const std::string text = "XDG_PICTURES_DIR=\"$HOME/Obrazy\"";
    platform::WriteFileBytes(home_ / ".config/user-dirs.dirs", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(platform::PicturesFolder(), home_ / "Obrazy");
}

}  // namespace
