// Loading and releasing the blend library: the entry table, the messages of
// each failure, the path without the packed-integer extension, the switch
// that keeps it unloaded and the copy the program carries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "blend_test_support.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "resources/system_utils.h"
#include "support/temp_dir.h"

namespace {

std::string LoadMessage(const std::string& path, bool hasMmx = true) {
    try {
        LoadBlendLibrary(path, hasMmx);
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return {};
}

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
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class BlendLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseBlendLibrary(); }
    void TearDown() override { ReleaseBlendLibrary(); }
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
    EXPECT_EQ(ResolvedEntries(), 1);
}

TEST_F(BlendLibraryTest, LoadingAgainReplacesTheEarlierLibrary) {
    ASSERT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "");
    EXPECT_EQ(LoadMessage(PARTIAL_BLEND_LIBRARY_PATH), "Can't find AlphaPlusMMX.");
    EXPECT_EQ(ResolvedEntries(), 4);  // nothing left over from the first library
}

TEST_F(BlendLibraryTest, TheSwitchKeepsTheLibraryUnloaded) {
    {
        ScopedEnv off("KALMIRA_BLENDLIB", "off");
        EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "Can't find DLL.");
        EXPECT_EQ(BlendEntries().Handle, nullptr);
        EXPECT_EQ(ResolvedEntries(), 0);
    }
    ScopedEnv on("KALMIRA_BLENDLIB", "on");
    EXPECT_EQ(LoadMessage(BLEND_LIBRARY_PATH), "");
}

TEST_F(BlendLibraryTest, InstallWritesTheCarriedLibraryAndLoadsIt) {
    TempDir dir;
    InstallBlendLibrary(dir.Path());
    EXPECT_EQ(platform::ReadFileBytes(dir / "data2.i"), platform::ReadFileBytes(BLEND_LIBRARY_PATH));
    EXPECT_NE(BlendEntries().Handle, nullptr);
    EXPECT_EQ(ResolvedEntries(), HasMMX ? 10 : 1);
}

}  // namespace
