/*
 * Checks platform::SettingsKey, which turns a backslash key into an INI file below the XDG
 * configuration home and reads and writes name=value lines in it. Every test gets its own
 * temporary directory, and both XDG_CONFIG_HOME and HOME point at it for the length of the test.
 * The tests cover how keys map to paths, private directory creation, in-place edits that keep
 * every other byte, and choosing a free slot while other processes write. They also use a lock
 * file beside the INI file that other processes can hold, and check size limits, symbolic links,
 * and that a failed write leaves the old file in place.
 */
#include "platform/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The tests expect this key, with its leading "\Software\" part, to map to the same file as the
// bare form used in KeyMapsToIniFileUnderConfigHome.
constexpr const char* kKey = "\\Software\\Brenvik\\Tavolin\\Morwena";

// Reads the raw bytes so that CR LF breaks and a missing final break are compared exactly, not
// normalised.
std::string FileText(const std::string& path) {
    const std::vector<uint8_t> bytes = platform::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Plants a file in an exact byte form, bypassing the store, so tests can check what the store
// keeps of lines it did not write.
void WriteText(const std::string& path, const std::string& text) {
    platform::WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Sorted because the tests make no assumption about the order ListDirectory returns, so a listing
// can be compared with a fixed vector.
std::vector<std::string> SortedListing(const std::string& dir) {
    std::vector<std::string> names = platform::ListDirectory(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// WriteFirstFree searches these names in this order and returns the index of the one it filled;
// for example, 1 means Kompozycja_2.
const std::vector<std::string> kSlots = {"Kompozycja_1", "Kompozycja_2", "Kompozycja_3", "Kompozycja_4"};

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // Records whether the variable existed at all, so that the destructor can tell "unset" apart
    // from "set to an empty string".
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    // Puts the old value back, or removes the variable if there was none, so later tests see the
    // environment as it was.
    ~ScopedEnv() {
        if (had_) setenv(name_, saved_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is stored, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// Points the store at a private configuration directory for one test.
class SettingsTest : public ::testing::Test {
protected:
    // These are the paths the store is expected to use while XDG_CONFIG_HOME points at dir_.
    std::string Folder() const { return dir_ / "Brenvik/Tavolin"; }
    std::string File() const { return dir_ / "Brenvik/Tavolin/Morwena.ini"; }
    // Used by tests that plant a file before any SettingsKey exists. Both levels must not exist
    // yet, because the exclusive create is asserted to succeed.
    void MakeFolder() const {
        ASSERT_TRUE(platform::CreateDirectoryExclusive(dir_ / "Brenvik", 0700));
        ASSERT_TRUE(platform::CreateDirectoryExclusive(Folder(), 0700));
    }

    // Declared before the two ScopedEnv members so that it is built first and its Path is ready
    // for them. Members are destroyed in reverse order, so the environment is restored before the
    // directory goes away.
    TempDir dir_;
    ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path()};
    // HOME also points here so that the $HOME/.config fallback tested in
    // KeyMapsToIniFileUnderConfigHome stays inside the temporary directory.
    ScopedEnv home_{"HOME", dir_.Path()};
};

TEST_F(SettingsTest, KeyMapsToIniFileUnderConfigHome) {
    EXPECT_EQ(platform::SettingsKey::FileOfKey(kKey), File());
    EXPECT_EQ(platform::SettingsKey::FileOfKey("Brenvik\\Tavolin\\Morwena"), File());
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored: only absolute paths count
    // With a relative XDG_CONFIG_HOME, the file is expected under HOME's .config folder.
    EXPECT_EQ(platform::SettingsKey::FileOfKey(kKey), dir_ / ".config/Brenvik/Tavolin/Morwena.ini");
    // A key with nothing after the prefix names no file and raises.
    EXPECT_THROW(platform::SettingsKey::FileOfKey("\\Software\\"), platform::Exception);
}

TEST_F(SettingsTest, OpeningWithoutCreateLeavesNothingBehind) {
    // The false argument opens the key without creating it, so nothing may appear on disk.
    const platform::SettingsKey key(kKey, false);
    EXPECT_FALSE(key.Exists());
    EXPECT_FALSE(key.ValueExists("Kompozycja_1"));
    // A missing value reads as an empty string; only ValueExists tells a missing value from an
    // empty one.
    EXPECT_EQ(key.ReadString("Kompozycja_1"), "");
    EXPECT_FALSE(platform::DirectoryExists(dir_ / "Brenvik"));
}

TEST_F(SettingsTest, CreateMakesPrivateDirectoriesAndEmptyFile) {
    const platform::SettingsKey key(kKey, true);
    EXPECT_TRUE(key.Exists());
    EXPECT_EQ(FileText(File()), "");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "Brenvik/Tavolin").c_str(), &st), 0);
    // Masks st_mode down to its permission bits; the directories must be private to the user
    // (0700).
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Kompozycja_2 keeps its first position when it is rewritten, and new names are appended. A file
// the store created uses LF breaks. Only the first '=' splits name from data.
TEST_F(SettingsTest, WritesRoundTripAndReplaceInPlace) {
    platform::SettingsKey key(kKey, true);
    key.WriteString("Kompozycja_2", "#FFFFFF,#000000");
    key.WriteString("Kompozycja_1", "#112233");
    key.WriteString("Kompozycja_2", "#ABCDEF=x");  // "=" in data is fine
    key.WriteString("Empty", "");
    EXPECT_EQ(FileText(File()), "Kompozycja_2=#ABCDEF=x\nKompozycja_1=#112233\nEmpty=\n");

    // A second object opened without create reads the file from disk, so the result does not
    // depend on the writer's in-memory state.
    const platform::SettingsKey again(kKey, false);
    EXPECT_EQ(again.ReadString("Kompozycja_2"), "#ABCDEF=x");
    EXPECT_EQ(again.ReadString("Kompozycja_1"), "#112233");
    EXPECT_TRUE(again.ValueExists("Empty"));
    EXPECT_EQ(again.ReadString("Empty"), "");
    EXPECT_FALSE(again.ValueExists("Kompozycja_3"));
    EXPECT_FALSE(again.ValueExists("kompozycja_1"));  // names are exact
    // Nothing but the file and its lock file is left in the directory.
    EXPECT_EQ(SortedListing(Folder()), (std::vector<std::string>{"Morwena.ini", "Morwena.ini.lock"}));

    // A replaced file keeps the permissions the user gave it.
    ASSERT_EQ(::chmod(File().c_str(), 0644), 0);
    // The rewrite must keep the 0644 mode set just above, rather than giving the file the mode
    // that a freshly created file would get.
    key.WriteString("Kompozycja_3", "#000000");
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Each case plants the "before" bytes, writes NEW to one name, and expects exactly the "after"
// bytes.
TEST_F(SettingsTest, AWriteChangesOnlyItsOwnLineAndKeepsEveryOtherByte) {
    MakeFolder();
    const struct {
        const char* before;
        const char* name;
        const char* after;
    } cases[] = {
        // Lines the store does not understand, a damaged value and CR LF breaks stay.
        {"; note\r\nKompozycja_1=garbage\r\n\r\nno equals sign\r\nKompozycja_4=old",  //
         "Kompozycja_4", "; note\r\nKompozycja_1=garbage\r\n\r\nno equals sign\r\nKompozycja_4=NEW"},
        // A new line takes the file's CR LF break.
        {"[Section]\r\nKompozycja_3=#010203\r\n", "Kompozycja_1",
         "[Section]\r\nKompozycja_3=#010203\r\nKompozycja_1=NEW\r\n"},
        // A last line without a break gets one before the new line.
        {"Kompozycja_1=a\r\nKompozycja_2=b", "Kompozycja_3", "Kompozycja_1=a\r\nKompozycja_2=b\r\nKompozycja_3=NEW\r\n"},
        {"Kompozycja_1=a\nb", "Kompozycja_3", "Kompozycja_1=a\nb\nKompozycja_3=NEW\n"},
        // Only the line that reads give back changes; mixed breaks stay mixed.
        {"Kompozycja_2=old\nX=1\r\nKompozycja_2=second\n", "Kompozycja_2", "Kompozycja_2=NEW\nX=1\r\nKompozycja_2=second\n"},
        // A name that only starts like another is another value.
        {"Kompozycja_10=x\nKompozycja_1\n", "Kompozycja_1", "Kompozycja_10=x\nKompozycja_1\nKompozycja_1=NEW\n"},
    };
    // The key is opened without create in each round because MakeFolder has already made the
    // folder and WriteText has made the file.
    for (const auto& c : cases) {
        WriteText(File(), c.before);
        platform::SettingsKey key(kKey, false);
        key.WriteString(c.name, "NEW");
        EXPECT_EQ(FileText(File()), c.after) << c.before;
        // The same object then reads NEW back, so a write is visible to the key that made it.
        EXPECT_EQ(key.ReadString(c.name), "NEW");
    }
    const platform::SettingsKey key(kKey, false);
    // Found from the last planted file in the cases: the exact name Kompozycja_10 is distinct from
    // Kompozycja_1.
    EXPECT_EQ(key.ReadString("Kompozycja_10"), "x");
    // The last line ends in a lone CR with no LF. The expected value "old" shows that the CR is
    // stripped there as well.
    WriteText(File(), "Kompozycja_1=#010203\r\nKompozycja_4=old\r");
    EXPECT_EQ(key.ReadString("Kompozycja_1"), "#010203");  // CR LF endings read
    EXPECT_EQ(key.ReadString("Kompozycja_4"), "old");
}

TEST_F(SettingsTest, TheFirstFreeSlotIsChosenFromTheFileAsItStands) {
    // Two copies of the program open the key; the first saves slot 1 after
    // the second has looked: the second still takes slot 2.
    platform::SettingsKey copy_a(kKey, false);
    // Both objects exist before any write, so copy_b must re-read the file when it writes instead
    // of relying on what it saw when it was opened.
    platform::SettingsKey copy_b(kKey, false);
    copy_a.WriteString("Kompozycja_1", "#111111");
    EXPECT_EQ(copy_b.WriteFirstFree(kSlots, "#222222"), 1u);
    // An empty value is a free slot too; with all in use nothing is written.
    copy_a.WriteString("Kompozycja_3", "");
    copy_a.WriteString("Kompozycja_4", "#444444");
    // Slot 1 (Kompozycja_2) is now taken, and Kompozycja_3 holds an empty value, so that slot
    // counts as free. Index 2 is returned, and the existing line is filled in place, as the
    // expected file text shows.
    EXPECT_EQ(copy_b.WriteFirstFree(kSlots, "#333333"), 2u);
    const std::string full = FileText(File());
    EXPECT_EQ(full, "Kompozycja_1=#111111\nKompozycja_2=#222222\nKompozycja_3=#333333\nKompozycja_4=#444444\n");
    // All four slots hold data, so nullopt is returned and the file must be left byte for byte as
    // before.
    EXPECT_EQ(copy_b.WriteFirstFree(kSlots, "#555555"), std::nullopt);
    EXPECT_EQ(FileText(File()), full);
}

TEST_F(SettingsTest, CopiesEndingTogetherEachTakeTheirOwnSlot) {
    // Four processes look for a free slot at the same moment.
    platform::SettingsKey key(kKey, true);
    // The pipe is a start barrier. Each child blocks in read until every write end is closed, and
    // then all of them see end of file at once.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int n = 0; n < 4; ++n) {
        const std::string colour = "#00000" + std::to_string(n);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char go;
            ::close(start[1]);
            // Each child closes its own copy of the write end first, or it would never see end of
            // file. A read that returns data rather than end of file counts as a failed start.
            if (::read(start[0], &go, 1) != 0) _exit(2);
            try {
                // _exit skips destructors, so a child does not tear down the TempDir or key it
                // shares with the parent. Exit codes: 0 means a slot was taken, 3 means none was
                // free, and 4 means an exception was thrown.
                _exit(key.WriteFirstFree(kSlots, colour) ? 0 : 3);
            } catch (...) {
                _exit(4);
            }
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // all start at once
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::vector<std::string> colours;
    for (const std::string& slot : kSlots) colours.push_back(key.ReadString(slot));
    // Sorted because which child got which slot varies. Each colour appearing exactly once shows
    // that no two children filled the same slot.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<std::string>{"#000000", "#000001", "#000002", "#000003"})) << FileText(File());
}

TEST_F(SettingsTest, AWriteWaitsForTheLockAndMergesWhatTheHolderWrote) {
    platform::SettingsKey key(kKey, true);
    const std::string lock_file = File() + ".lock";
    const std::string file = File();
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another copy: takes the lock, tells, takes its time, writes, ends.
        const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(2);
        // The parent is told only once the lock is held, so its write is sure to start while the
        // lock is taken.
        if (::write(locked[1], "L", 1) != 1) _exit(3);
        ::usleep(300000);
        // Replaces the whole file while holding the lock. The lock is released when the process
        // ends and its descriptor closes.
        const int out = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (out < 0 || ::write(out, "Other=child\n", 12) != 12) _exit(4);
        ::close(out);
        _exit(0);
    }
    char mark;
    ASSERT_EQ(::read(locked[0], &mark, 1), 1);
    // This blocks until the child is gone. The file must then be read after the lock is taken, or
    // the child's line would be lost.
    key.WriteString("Kompozycja_2", "#222222");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The child's content is kept, and the parent's line is appended to it.
    EXPECT_EQ(FileText(File()), "Other=child\nKompozycja_2=#222222\n");
    ::close(locked[0]);
    ::close(locked[1]);
}

TEST_F(SettingsTest, AFileOverTheLimitIsNeitherReadNorRewritten) {
    MakeFolder();
    std::string text = "Kompozycja_1=#010203\n;";
    // Pads to exactly kMaxFileSize. The ';' starts a second line that holds the padding, so the
    // first line stays a plain value.
    text.resize(platform::SettingsKey::kMaxFileSize, 'x');
    WriteText(File(), text);
    // Opening with create over an existing file keeps its contents.
    platform::SettingsKey key(kKey, true);
    EXPECT_EQ(key.ReadString("Kompozycja_1"), "#010203") << "a file of exactly the limit is read";
    // Any write would take the file past the limit, so the write raises a StreamError instead of
    // producing a larger file.
    EXPECT_THROW(key.WriteString("Kompozycja_2", "#040506"), platform::StreamError) << "a write may not pass it";

    // One byte over the limit, every operation, reads included, raises FileOpenError and the file
    // stays as it was.
    text += 'x';
    WriteText(File(), text);
    EXPECT_THROW(key.ReadString("Kompozycja_1"), platform::FileOpenError);
    EXPECT_THROW(key.ValueExists("Kompozycja_1"), platform::FileOpenError);
    EXPECT_THROW(key.WriteString("Kompozycja_1", "#040506"), platform::FileOpenError);
    EXPECT_THROW(key.WriteFirstFree(kSlots, "#040506"), platform::FileOpenError);
    EXPECT_TRUE(FileText(File()) == text) << "the file is untouched";
}

TEST_F(SettingsTest, ALinkedFileStaysALinkAndItsTargetIsReplaced) {
    MakeFolder();
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir_ / "real", 0700));
    const std::string target = dir_ / "real/Morwena.ini";
    WriteText(target, "Kompozycja_1=#010203\r\n");
    // Morwena.ini -> chain.ini (relative) -> real/Morwena.ini (absolute)
    ASSERT_EQ(::symlink("chain.ini", File().c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), (Folder() + "/chain.ini").c_str()), 0);

    platform::SettingsKey key(kKey, true);
    // The write goes through both links to the real file. The new line takes that file's CR LF
    // break.
    key.WriteString("Kompozycja_2", "#040506");
    EXPECT_EQ(FileText(target), "Kompozycja_1=#010203\r\nKompozycja_2=#040506\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat((Folder() + "/chain.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The temporary file is made beside the final target, in real/, and must be gone afterwards.
    EXPECT_EQ(SortedListing(dir_ / "real"), std::vector<std::string>{"Morwena.ini"}) << "no temporary file left";

    // A link to a file not there yet: the write makes the file.
    ASSERT_EQ(::unlink(target.c_str()), 0);
    key.WriteString("Kompozycja_3", "#070809");
    EXPECT_EQ(FileText(target), "Kompozycja_3=#070809\n");
    ASSERT_EQ(::lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // The lock file is never followed through a link.
    ASSERT_EQ(::unlink((File() + ".lock").c_str()), 0);
    // The lock path is now a link to a file that does not exist. The store must refuse to write
    // rather than create that file.
    ASSERT_EQ(::symlink((dir_ / "elsewhere").c_str(), (File() + ".lock").c_str()), 0);
    EXPECT_THROW(key.WriteString("Kompozycja_4", "#0A0B0C"), platform::FileOpenError);
    EXPECT_FALSE(platform::FileExists(dir_ / "elsewhere"));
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
    // None of the refused writes may alter the existing line.
    EXPECT_EQ(FileText(File()), "A=1\n");
}

TEST_F(SettingsTest, FailedWriteRaisesAndLeavesOldFileIntact) {
    platform::SettingsKey key(kKey, true);
    key.WriteString("Kompozycja_1", "#010203");
    const std::string before = FileText(File());

    // A file-size limit makes the write of the new file fail half way (root
    // ignores permissions, so a read-only directory would prove nothing).
    rlimit old_limit{};
    // RLIMIT_FSIZE is cut to 16 bytes, so the 100-character value cannot be written. SIGXFSZ is
    // ignored so that the failing write returns an error instead of killing the test process.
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
    // The limit and the signal handler are restored before any check, so they cannot outlive this
    // test even if a check fails.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(raised);
    // The old file must survive intact, with no temporary file left next to it.
    EXPECT_EQ(FileText(File()), before);
    EXPECT_EQ(SortedListing(Folder()), (std::vector<std::string>{"Morwena.ini", "Morwena.ini.lock"}));
}

TEST_F(SettingsTest, UnwritableLocationRaises) {
    // The configuration directory is a plain file: nothing can be made below it.
    const std::string blocker = dir_ / "blocker";
    platform::WriteFileBytes(blocker, {});
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    // Opening with create raises, but opening without create succeeds: the key reports that it
    // does not exist and reads as empty, and any write raises.
    EXPECT_THROW(platform::SettingsKey(kKey, true), platform::FileOpenError);
    platform::SettingsKey key(kKey, false);
    EXPECT_FALSE(key.Exists());
    EXPECT_EQ(key.ReadString("A"), "");
    EXPECT_THROW(key.WriteString("A", "1"), platform::FileOpenError);
}

}  // namespace
