// Loading and releasing the blend library: the entry table, the messages of
// each failure, the path without the packed-integer extension, the switch
// that keeps it unloaded and the copy the program carries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>

#include "blend_test_support.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "resources/system_utils.h"
#include "support/temp_dir.h"

namespace {

// Runs LoadBlendLibrary and returns the message of the platform::Exception it throws, or an empty
// string when the load throws nothing, so each test checks success as "" and failure by its exact
// message. Any other exception type passes through and fails the test. hasMmx defaults to true,
// the path that resolves every group entry.
std::string LoadMessage(const std::string& path, bool hasMmx = true) {
    try {
        LoadBlendLibrary(path, hasMmx);
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return {};
}

// Counts the non-null routine pointers among the ten in the shared entry table. Handle is not
// among them, so a full load gives 10, a load without the extension gives 1 and a released table
// gives 0.
int ResolvedEntries() {
    const TiBlendEntries& e = BlendEntries();
    const void* entries[] = {reinterpret_cast<const void*>(e.AlphaSimple),      reinterpret_cast<const void*>(e.AlphaSimpleMMX),
                             reinterpret_cast<const void*>(e.WatermarkMMX),     reinterpret_cast<const void*>(e.AlphaMMX),
                             reinterpret_cast<const void*>(e.AlphaPlusMMX),     reinterpret_cast<const void*>(e.AlphaMinusMMX),
                             reinterpret_cast<const void*>(e.InvertMMX),        reinterpret_cast<const void*>(e.AdditionPlusMMX),
                             reinterpret_cast<const void*>(e.AdditionMinusMMX), reinterpret_cast<const void*>(e.AdditionRGBMMX)};
    int count = 0;
    for (const void* entry : entries) count += entry != nullptr;
    return count;
}

// Sets or clears an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into old_ before the change, because the pointer getenv returns
        // may not stay valid once setenv or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable rather than setting it to an empty string.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Restores the remembered value, or unsets the variable when it had none, so a test that
        // flips the switch leaves the process environment as it found it.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Points at the caller's string and does not copy it; the string literals passed in the tests
    // outlive the object.
    const char* name_;
    // Stays empty when the variable was unset at construction, which keeps that case apart from a
    // variable set to an empty string.
    std::optional<std::string> old_;
};

class BlendLibraryTest : public ::testing::Test {
protected:
    // Releasing before and after each test means every test starts from an empty entry table and
    // leaves none behind for the next.
    void SetUp() override { ReleaseBlendLibrary(); }
    void TearDown() override { ReleaseBlendLibrary(); }
    // Unsets the switch for the whole test and restores it afterwards, so a value set in the
    // surrounding environment cannot change whether the library loads.
    ScopedEnv switch_{"KALMIRA_BLENDLIB", nullptr};
};

TEST_F(BlendLibraryTest, LoadsAllTenEntriesAndReleasesThemOnce) {
    EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "");
    EXPECT_NE(BlendEntries().Handle, nullptr);
    EXPECT_EQ(ResolvedEntries(), 10);
    ReleaseBlendLibrary();
    EXPECT_EQ(BlendEntries().Handle, nullptr);
    EXPECT_EQ(ResolvedEntries(), 0);
    ReleaseBlendLibrary();  // a second release does nothing
    EXPECT_EQ(BlendEntries().Handle, nullptr);
}

TEST_F(BlendLibraryTest, WithoutThePackedIntegerExtensionOnlyAlphaSimpleIsTaken) {
    EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH, false), "");
    EXPECT_NE(BlendEntries().AlphaSimple, nullptr);
    EXPECT_EQ(ResolvedEntries(), 1);
}

TEST_F(BlendLibraryTest, FailuresNameWhatIsMissingAndKeepWhatWasFound) {
    TempDir dir;
    EXPECT_EQ(LoadMessage(dir / "missing.i"), "Can't find DLL.");
    EXPECT_EQ(BlendEntries().Handle, nullptr);
    // 64 identical bytes are a file that exists but cannot be loaded, and it gives the same
    // message as a file that does not exist.
    platform::WriteFileBytes(dir / "damaged.i", std::vector<uint8_t>(64, 0x7f));
    EXPECT_EQ(LoadMessage(dir / "damaged.i"), "Can't find DLL.");

    // The partial module stops after AlphaMMX.
    EXPECT_EQ(LoadMessage(PARTIAL_BLEND_LIBRARY_PATH), "Can't find AlphaPlusMMX.");
    const TiBlendEntries& e = BlendEntries();
    EXPECT_NE(e.Handle, nullptr);
    EXPECT_NE(e.AlphaSimple, nullptr);
    EXPECT_NE(e.AlphaSimpleMMX, nullptr);
    EXPECT_NE(e.WatermarkMMX, nullptr);
    EXPECT_NE(e.AlphaMMX, nullptr);
    EXPECT_EQ(ResolvedEntries(), 4);
    // Without the extension the same module loads completely.
    EXPECT_EQ(LoadMessage(PARTIAL_BLEND_LIBRARY_PATH, false), "");
    // The single entry, down from four, shows that the new load cleared what the earlier partial
    // load had found.
    EXPECT_EQ(ResolvedEntries(), 1);
}

TEST_F(BlendLibraryTest, LoadingAgainReplacesTheEarlierLibrary) {
    ASSERT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "");
    EXPECT_EQ(LoadMessage(PARTIAL_BLEND_LIBRARY_PATH), "Can't find AlphaPlusMMX.");
    // Four rather than ten shows that the second load cleared the table before resolving, instead
    // of keeping the first library's entries.
    EXPECT_EQ(ResolvedEntries(), 4);  // nothing left over from the first library
}

TEST_F(BlendLibraryTest, TheSwitchKeepsTheLibraryUnloaded) {
    {
        // The inner scope restores the unset state left by the fixture before the later "on" value
        // is set.
        ScopedEnv off("KALMIRA_BLENDLIB", "off");
        EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "Can't find DLL.");
        EXPECT_EQ(BlendEntries().Handle, nullptr);
        EXPECT_EQ(ResolvedEntries(), 0);
    }
    ScopedEnv on("KALMIRA_BLENDLIB", "on");
    EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "");
}

// The mapping of the loaded library's code, as /proc/self/maps lists it.
struct Mapping {
    std::string range;
    std::string name;
};

// Reads /proc/self/maps line by line. The first field of each line is "start-end" in hex, and the
// range is half-open, so for an address 0x7f10 a line "7f00-7f80 ..." matches and the end address
// itself never does. Returns the first matching range together with its pathname, which is empty
// for anonymous mappings, or nullopt when no range holds the address.
std::optional<Mapping> MappingOf(const void* address) {
    std::ifstream maps("/proc/self/maps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, name;
        fields >> range >> perms >> offset >> device >> inode;
        // Skipping whitespace first and then reading to the end of the line keeps a pathname that
        // contains spaces whole.
        std::getline(fields >> std::ws, name);
        const size_t dash = range.find('-');
        if (std::stoull(range.substr(0, dash), nullptr, 16) <= at && at < std::stoull(range.substr(dash + 1), nullptr, 16))
            return Mapping{range, name};
    }
    return std::nullopt;
}

TEST_F(BlendLibraryTest, TheCarriedLibraryIsLoadedFromASealedMemoryFileAndLeavesNoFile) {
    TempDir dir;
    InstallBlendLibrary(dir.Path());
    // The install leaves nothing in the directory it was given.
    EXPECT_EQ(platform::ListDirectory(dir.Path()), std::vector<std::string>{});
    ASSERT_NE(BlendEntries().Handle, nullptr);
    // The count follows the processor's extension flag, as in the load tests.
    EXPECT_EQ(ResolvedEntries(), HasMMX ? 10 : 1);

    const std::optional<Mapping> code = MappingOf(reinterpret_cast<const void*>(BlendEntries().AlphaSimple));
    ASSERT_TRUE(code);
    // rfind at position 0 is a starts-with test. The kernel lists a memfd mapping as "/memfd:"
    // followed by its name and may append " (deleted)", so the name cannot be compared whole.
    EXPECT_EQ(code->name.rfind("/memfd:data2.i", 0), 0u) << code->name;
    // Nobody can change the loaded file: its seals refuse every write.
    const int fd = open(("/proc/self/map_files/" + code->range).c_str(), O_RDWR | O_CLOEXEC);
    // Opening map_files can be refused by the kernel's permission checks, and the test then skips
    // instead of failing.
    if (fd < 0) GTEST_SKIP() << "map_files cannot be opened here";
    const uint8_t byte = 0xCC;
    // A one-byte write at offset 0 and a truncation to zero must both fail; EPERM is the error the
    // test expects from the file's seals.
    EXPECT_EQ(pwrite(fd, &byte, 1, 0), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(ftruncate(fd, 0), -1);
    close(fd);
}

}  // namespace
