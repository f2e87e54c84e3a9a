// The built archives against the scene: `idata list` names every asset the
// scene asks for, each picture decodes with the program's own decoder to the
// size of its control, and the generator repeats its bytes exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "pixel/bitmap.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "tests/assetgen/built_assets.h"
#include "tests/support/temp_dir.h"

namespace {

using built_assets::Archive;
using built_assets::Expected;

std::set<std::string> ListedNames(const std::string& archive) {
    const std::string command = std::string(IDATA_TOOL) + " list '" + built_assets::Folder() + "/" + archive + ".idata'";
    FILE* pipe = popen(command.c_str(), "r");
    // A failed popen records a failure here, but the loop and pclose are guarded by pipe, so the
    // function still returns, with an empty set.
    EXPECT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[4096];
    // Each output line is read as offset, size and a name running to the end of the line; lines
    // that do not yield all three fields are skipped. The name is converted from UTF-8 to code
    // page 1250 before it is stored.
    while (pipe && std::fgets(line, sizeof line, pipe)) {
        unsigned offset = 0, size = 0;
        char name[4000];
        if (std::sscanf(line, "%u %u %3999[^\n]", &offset, &size, name) == 3) names.insert(platform::Utf8ToCp1250(name));
    }
    if (pipe) {
        // A nonzero exit status from the tool fails the test, even if some names were already
        // read.
        EXPECT_EQ(pclose(pipe), 0);
    }
    return names;
}

TEST(ArchiveContents, IdataListNamesEveryAssetOfTheScene) {
    SKIP_WITHOUT_ASSETS();
    const std::vector<Expected> expected = built_assets::ExpectedAssets();
    // An unreadable list file gives an empty vector, and without this check the loop below would
    // pass with nothing checked.
    ASSERT_GT(expected.size(), 100u);
    const std::set<std::string> data1 = ListedNames("DATA1"), data3 = ListedNames("DATA3");
    for (const Expected& e : expected) {
        // Any archive name other than DATA1 is looked up in DATA3's listing.
        const std::set<std::string>& listed = e.archive == "DATA1" ? data1 : data3;
        EXPECT_TRUE(listed.count(e.name)) << e.archive << " lacks " << e.name;
    }
}

TEST(ArchiveContents, EveryPictureDecodesToItsControlsSize) {
    SKIP_WITHOUT_ASSETS();
    Archive data1("DATA1"), data3("DATA3");
    for (const Expected& e : built_assets::ExpectedAssets()) {
        // Depth "-" marks entries that are not decoded as pictures.
        if (e.depth == "-") continue;
        Archive& archive = e.archive == "DATA1" ? data1 : data3;
        // A missing entry is skipped here so that it fails only once, in the listing test.
        if (!archive.Contains(e.name)) continue;  // reported by the listing test
        platform::MemoryStream stream = archive.Stream(e.name);
        std::unique_ptr<TiBitmapAbstract> bitmap;
        // Depth "8" decodes with the 8-bit bitmap; any other depth decodes with the 24-bit one.
        if (e.depth == "8")
            bitmap = std::make_unique<TiBitmap8>();
        else
            bitmap = std::make_unique<TiBitmap24>();
        ASSERT_NO_THROW(bitmap->LoadFromStream(stream, e.name)) << e.name;
        EXPECT_EQ(bitmap->Width(), e.width) << e.name;
        EXPECT_EQ(bitmap->Height(), e.height) << e.name;
    }
}

// A second run of the generator gives the same bytes as the build's run.
TEST(ArchiveContents, LayoutGenerationRepeatsItsBytes) {
    SKIP_WITHOUT_ASSETS();
    const std::string tree = built_assets::Folder() + "/tree";
    if (!platform::DirectoryExists(tree)) GTEST_SKIP() << "the folder tree is not kept beside the archives";
    TempDir temp;
    const std::string command =
        std::string(ASSETGEN_TOOL) + " layout '" + temp.Path() + "' '" + FONT_SOURCE + "'";
    // The generator writes its layout into the empty temporary folder, so every file compared
    // below comes from this run.
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    // Each regular file under the regenerated DATA1 is compared byte for byte with its counterpart
    // in the kept tree. A file that exists only in the tree is not noticed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path() + "/DATA1")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), temp.Path()).string();
        EXPECT_EQ(platform::ReadFileBytes(entry.path().string()), platform::ReadFileBytes(tree + "/" + relative))
            << relative;
        ++compared;
    }
    // This guards against a run that wrote almost nothing. From DATA3, only the project file is
    // compared.
    EXPECT_GT(compared, 100);
    EXPECT_EQ(platform::ReadFileBytes(temp / "DATA3/i/projekt/projekt.i"),
              platform::ReadFileBytes(tree + "/DATA3/i/projekt/projekt.i"));
}

}  // namespace
