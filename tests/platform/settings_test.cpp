#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/exception.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kKey = "\\Software\\Brenvik\\Tavolin\\Morwena";

std::string FileText(const std::string& path) {
    const std::vector<uint8_t> bytes = platform::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, saved_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// Points the store at a private configuration directory for one test.
class SettingsTest : public ::testing::Test {
protected:
    std::string File() const { return dir_ / "Brenvik/Tavolin/Morwena.ini"; }

    TempDir dir_;
    ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path()};
    ScopedEnv home_{"HOME", dir_.Path()};
};

TEST_F(SettingsTest, KeyMapsToIniFileUnderConfigHome) {
    EXPECT_EQ(platform::SettingsKey::FileOfKey(kKey), File());
    EXPECT_EQ(platform::SettingsKey::FileOfKey("Brenvik\\Tavolin\\Morwena"), File());
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored: only absolute paths count
    EXPECT_EQ(platform::SettingsKey::FileOfKey(kKey), dir_ / ".config/Brenvik/Tavolin/Morwena.ini");
    EXPECT_THROW(platform::SettingsKey::FileOfKey("\\Software\\"), platform::Exception);
}

TEST_F(SettingsTest, OpeningWithoutCreateLeavesNothingBehind) {
    const platform::SettingsKey key(kKey, false);
    EXPECT_FALSE(key.Exists());
    EXPECT_FALSE(key.ValueExists("Kompozycja_1"));
    EXPECT_EQ(key.ReadString("Kompozycja_1"), "");
    EXPECT_FALSE(platform::DirectoryExists(dir_ / "Brenvik"));
}

TEST_F(SettingsTest, CreateMakesPrivateDirectoriesAndEmptyFile) {
    const platform::SettingsKey key(kKey, true);
    EXPECT_TRUE(key.Exists());
    EXPECT_EQ(FileText(File()), "");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "Brenvik/Tavolin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SettingsTest, WritesRoundTripAndReplaceInPlace) {
    platform::SettingsKey key(kKey, true);
    key.WriteString("Kompozycja_2", "#FFFFFF,#000000");
    key.WriteString("Kompozycja_1", "#112233");
    key.WriteString("Kompozycja_2", "#ABCDEF=x");  // "=" in data is fine
    key.WriteString("Empty", "");
    EXPECT_EQ(FileText(File()), "Kompozycja_2=#ABCDEF=x\nKompozycja_1=#112233\nEmpty=\n");

    const platform::SettingsKey again(kKey, false);
    EXPECT_EQ(again.ReadString("Kompozycja_2"), "#ABCDEF=x");
    EXPECT_EQ(again.ReadString("Kompozycja_1"), "#112233");
    EXPECT_TRUE(again.ValueExists("Empty"));
    EXPECT_EQ(again.ReadString("Empty"), "");
    EXPECT_FALSE(again.ValueExists("Kompozycja_3"));
    EXPECT_FALSE(again.ValueExists("kompozycja_1"));  // names are exact
    // Nothing but the file itself is left in the directory.
    EXPECT_EQ(platform::ListDirectory(dir_ / "Brenvik/Tavolin"), std::vector<std::string>{"Morwena.ini"});
}

TEST_F(SettingsTest, HandEditedFileKeepsItsOtherLines) {
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir_ / "Brenvik", 0700));
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir_ / "Brenvik/Tavolin", 0700));
    const std::string text = "; note\r\nKompozycja_1=#010203\r\n\r\nno equals sign\nKompozycja_4=old";
    platform::WriteFileBytes(File(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));

    platform::SettingsKey key(kKey, false);
    EXPECT_EQ(key.ReadString("Kompozycja_1"), "#010203");  // CR LF endings read
    EXPECT_EQ(key.ReadString("Kompozycja_4"), "old");      // last line without a break
    key.WriteString("Kompozycja_4", "new");
    EXPECT_EQ(FileText(File()), "; note\nKompozycja_1=#010203\n\nno equals sign\nKompozycja_4=new\n");
}

TEST_F(SettingsTest, UnstorableNamesAndDataRaiseAndChangeNothing) {
    platform::SettingsKey key(kKey, true);
    key.WriteString("A", "1");
    const struct {
        const char* name;
        const char* data;
    } cases[] = {{"", "x"}, {"B=C", "x"}, {"B\n", "x"}, {"B", "x\ny"}, {"B", "x\r"}};
    for (const auto& c : cases) {
        EXPECT_THROW(key.WriteString(c.name, c.data), platform::Exception) << c.name << " / " << c.data;
    }
    EXPECT_EQ(FileText(File()), "A=1\n");
}

TEST_F(SettingsTest, FailedWriteRaisesAndLeavesOldFileIntact) {
    platform::SettingsKey key(kKey, true);
    key.WriteString("Kompozycja_1", "#010203");
    const std::string before = FileText(File());

    // A file-size limit makes the write of the new file fail half way (root
    // ignores permissions, so a read-only directory would prove nothing).
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool raised = false;
    try {
        key.WriteString("Kompozycja_2", std::string(100, '#'));
    } catch (const platform::StreamError&) {
        raised = true;
    }
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(raised);
    EXPECT_EQ(FileText(File()), before);
    EXPECT_EQ(platform::ListDirectory(dir_ / "Brenvik/Tavolin"), std::vector<std::string>{"Morwena.ini"});
}

TEST_F(SettingsTest, UnwritableLocationRaises) {
    // The configuration directory is a plain file: nothing can be made below it.
    const std::string blocker = dir_ / "blocker";
    platform::WriteFileBytes(blocker, {});
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    EXPECT_THROW(platform::SettingsKey(kKey, true), platform::FileOpenError);
    platform::SettingsKey key(kKey, false);
    EXPECT_FALSE(key.Exists());
    EXPECT_EQ(key.ReadString("A"), "");
    EXPECT_THROW(key.WriteString("A", "1"), platform::FileOpenError);
}

}  // namespace
