/*
 * Checks TiLoader, which looks up assets by backslash name across numbered TiStorage slots. It
 * replaces each '~' with the current language, falls back to files below the executable's
 * directory, and can cache the streams it hands out. The test setup packs two small archives in
 * memory with WriteArchive, registers them as resources, and opens a storage on each through a
 * "res:" name.
 */
#include "resources/loader.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "resources/archive_writer.h"
#include "resources/storage.h"
#include "support/temp_dir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Contents(platform::Stream* stream) {
    const std::vector<uint8_t> bytes = stream->ReadAll();
    return {bytes.begin(), bytes.end()};
}

// Two storages over embedded archives, as the presentation has them.
class LoaderTest : public ::testing::Test {
protected:
    // Both archives hold shared.png with different contents, so the tests can see which storage
    // supplies a name.
    void SetUp() override {
        Make(first_bytes_, first_, "LOADER_A", {{"shared.png", Bytes("from A")}, {"only_a.png", Bytes("A")}});
        Make(second_bytes_, second_, "LOADER_B",
             {{"shared.png", Bytes("from B")}, {"i\\en\\title.png", Bytes("english")}});
    }
    // The packed bytes are kept in a member of the test class, beside the storage, for the length
    // of the test.
    void Make(std::vector<uint8_t>& bytes, TiStorage& storage, const char* name, const std::vector<ArchiveItem>& items) {
        platform::MemoryStream out;
        WriteArchive(items, out);
        bytes = out.Bytes();
        platform::RegisterResource(name, bytes.data(), bytes.size());
        storage.SetFileName(std::string("res:") + name);
        storage.SetOpened(true);
    }

    std::vector<uint8_t> first_bytes_, second_bytes_;
    TiStorage first_, second_;
    TiLoader loader_;
};

TEST_F(LoaderTest, ExpandsTheLanguageAtEveryTilde) {
    loader_.SetLanguage("en");
    EXPECT_EQ(loader_.ExpandLanguage("i\\~\\a_~.png"), "i\\en\\a_en.png");
    loader_.SetLanguage("x~y");
    // Each '~' is replaced once: a language that itself contains '~' is not expanded again.
    EXPECT_EQ(loader_.ExpandLanguage("~-~"), "x~y-x~y");
    // A loader that is never given a language uses "pl".
    EXPECT_EQ(TiLoader().Language(), "pl");
}

TEST_F(LoaderTest, TheLastStorageHoldingANameSuppliesIt) {
    loader_.SetStorage(0, &first_);
    // Slot 1 is left unset. The lookup is also case-insensitive: "SHARED.PNG" finds "shared.png",
    // and the copy in slot 2 wins.
    loader_.SetStorage(2, &second_);  // unset slots are skipped
    TiLoader::Lease shared = loader_.Open("SHARED.PNG");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Position(), 0);
    // The lease starts at the beginning of the entry. Its size is 6, the length of "from B".
    EXPECT_EQ(shared->Size(), 6);
    EXPECT_EQ(Contents(shared.get()), "from B");
    EXPECT_EQ(Contents(loader_.Open("only_a.png").get()), "A");
    loader_.SetLanguage("en");
    EXPECT_TRUE(loader_.Exists("i\\~\\title.png"));
    EXPECT_EQ(Contents(loader_.Open("i\\~\\title.png").get()), "english");
}

TEST_F(LoaderTest, AMissingAssetIsNotAnError) {
    loader_.SetStorage(0, &first_);
    EXPECT_FALSE(loader_.Exists("i\\nowhere.png"));
    // With the cache off, a missing asset gives a null stream. With the cache on, it raises, as
    // TheCacheRaisesForMissingFilesEveryTime shows.
    EXPECT_EQ(loader_.OpenStream("i\\nowhere.png"), nullptr);
}

TEST_F(LoaderTest, FileNamesKeepTheBaseAndLowerTheName) {
    loader_.SetBaseDir("/Base/Dir\\");
    // The base directory is kept exactly as given, trailing backslash included, and a relative
    // name is lowered and appended to it.
    EXPECT_EQ(loader_.FileNameFor("I\\Layout\\A.PNG"), "/Base/Dir\\i\\layout\\a.png");
    // A leading backslash is dropped, whereas drive, UNC and slash-rooted names come back
    // unchanged.
    EXPECT_EQ(loader_.FileNameFor("\\I\\A.PNG"), "/Base/Dir\\i\\a.png");
    EXPECT_EQ(loader_.FileNameFor("C:\\Any\\A.PNG"), "C:\\Any\\A.PNG");
    EXPECT_EQ(loader_.FileNameFor("\\\\Host\\Share\\A.PNG"), "\\\\Host\\Share\\A.PNG");
    EXPECT_EQ(loader_.FileNameFor("/Abs/A.PNG"), "/Abs/A.PNG");
    loader_.SetBaseDir("");
    const std::string exe_dir = platform::ExtractFileDir(platform::ExeFileName());
    // With an empty base, the executable's directory is used.
    EXPECT_EQ(loader_.FileNameFor("I\\A.PNG"), exe_dir + "\\i\\a.png");
}

TEST_F(LoaderTest, FallsBackToFilesUnderTheExecutablesDirectory) {
    // The temporary directory is made inside the executable's directory so that a relative name
    // can reach it. Its last component is lowered because the loader lowers every name it looks
    // up.
    TempDir dir(platform::ExtractFileDir(platform::ExeFileName()));
    const std::string folder = platform::LowerCp1250(dir.Path().substr(dir.Path().rfind('/') + 1));
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "animacja", 0700));
    platform::WriteFileBytes(dir / "animacja/k01.jpg", Bytes("frame one"));
    loader_.SetStorage(0, &first_);

    // Only the fallback to files can supply this name, since no archive holds it; the mixed case
    // matches the lowercase file on disk.
    const std::string name = folder + "\\Animacja\\K01.JPG";
    EXPECT_TRUE(loader_.Exists(name));
    TiLoader::Lease stream = loader_.Open(name);
    ASSERT_TRUE(stream);
    EXPECT_EQ(Contents(stream.get()), "frame one");
    EXPECT_TRUE(loader_.Exists(dir / "animacja/k01.jpg"));  // absolute paths as they are
    EXPECT_FALSE(loader_.Exists(folder + "\\animacja\\k02.jpg"));
}

TEST_F(LoaderTest, TheCacheHandsOutOneStreamPerName) {
    loader_.SetStorage(0, &first_);
    loader_.SetCache(true);
    platform::Stream* a = loader_.OpenStream("shared.png");
    a->Seek(3, platform::SeekOrigin::Begin);
    loader_.ReleaseStream(a);  // stays alive in the cache
    platform::Stream* b = loader_.OpenStream("SHARED.PNG");
    // With the cache on, a released stream is handed out again for the same name in any letter
    // case. Its position is reset to 0 even though it was left at 3.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->Position(), 0);
    EXPECT_EQ(Contents(b), "from A");
    loader_.ReleaseStream(b);
}

TEST_F(LoaderTest, TheCacheRaisesForMissingFilesEveryTime) {
    loader_.SetCache(true);
    // No storage is set here. A missing name raises on every call, so a miss is never remembered.
    EXPECT_THROW(loader_.OpenStream("i\\nowhere.png"), platform::FileOpenError);
    EXPECT_THROW(loader_.OpenStream("i\\nowhere.png"), platform::FileOpenError);
}

}  // namespace
