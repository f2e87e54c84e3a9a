/*
 * Exercises TiStorage, which opens an archive named by a file or a "res:" resource and reads
 * entries into a stream by name, ignoring case. The fixture registers archive bytes it builds as
 * the UNITTEST resource and opens them with SetFileName and then SetOpened(true), the order every
 * test follows; SetOpened(false) closes the storage again. The offsets patched below follow the
 * layout these tests show. Each archive starts with a five-byte "iData" header, followed by the
 * entry bodies and a little-endian 32-bit count. Then come records holding an offset, a size and a
 * name length (four bytes each) followed by the name, and last a nine-byte trailer made of the
 * directory offset and "iData".
 */
#include "resources/storage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/files.h"
#include "platform/resources.h"
#include "resources/archive_writer.h"
#include "resources/text_utils.h"
#include "support/temp_dir.h"

namespace {

// Serialises the items with WriteArchive into memory, giving bytes in the layout the tests patch
// by offset.
std::vector<uint8_t> Archive(const std::vector<ArchiveItem>& items) {
    platform::MemoryStream out;
    WriteArchive(items, out);
    return out.Bytes();
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Opens archive bytes through a "res:" name, as the program opens its own.
class StorageTest : public ::testing::Test {
protected:
    // bytes_ keeps the archive alive for the whole test, so the pointer handed to RegisterResource
    // stays valid while the storage reads through it. Opening may throw TiStorageException, which
    // OpenError catches.
    void OpenBytes(std::vector<uint8_t> bytes) {
        bytes_ = std::move(bytes);
        platform::RegisterResource("UNITTEST", bytes_.data(), bytes_.size());
        storage_.SetFileName("res:UNITTEST");
        storage_.SetOpened(true);
    }
    std::string Read(const std::string& name) {
        platform::MemoryStream out;
        storage_.ReadInto(name, out);
        return {out.Bytes().begin(), out.Bytes().end()};
    }
    // Returns the text of the exception a failed open throws, or an empty string when the open
    // succeeds.
    std::string OpenError(std::vector<uint8_t> bytes) {
        try {
            OpenBytes(std::move(bytes));
        } catch (const TiStorageException& e) {
            return e.what();
        }
        return "";
    }

    std::vector<uint8_t> bytes_;
    TiStorage storage_;
};

TEST_F(StorageTest, ReadsEntriesByNameIgnoringCase) {
    // Entry offsets count from the start of the archive: the first body follows the five-byte
    // header at 5, and the second comes at 5 + 5 bytes of "frame" = 10.
    OpenBytes(Archive({{"i\\layout\\bg_ramka.png", Bytes("frame")}, {"i\\projekt\\projekt.i", Bytes("data")}}));
    EXPECT_TRUE(storage_.Opened());
    ASSERT_EQ(storage_.Entries().size(), 2u);
    EXPECT_EQ(storage_.Entries()[0].offset, 5u);
    EXPECT_EQ(storage_.Entries()[1].offset, 10u);
    EXPECT_TRUE(storage_.Contains("I\\LAYOUT\\BG_RAMKA.PNG"));
    EXPECT_FALSE(storage_.Contains("i\\layout\\missing.png"));
    EXPECT_EQ(Read("I\\LAYOUT\\BG_RAMKA.PNG"), "frame");
    EXPECT_EQ(Read("i\\projekt\\projekt.i"), "data");
}

TEST_F(StorageTest, CopiesAtTheTargetsPosition) {
    OpenBytes(Archive({{"a", Bytes("xyz")}}));
    platform::MemoryStream out;
    out.WriteBuffer("12345", 5);
    out.SetPosition(2);
    storage_.ReadInto("a", out);
    // ReadInto writes at the stream's current position: three bytes written at position 2
    // overwrite "345", so the size stays 5 and the position ends after the copy.
    EXPECT_EQ(out.Position(), 5);
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), "12xyz");
}

TEST_F(StorageTest, DuplicateNamesReadTheFirstAndEmptyEntriesCopyNothing) {
    // A lookup returns the first of two entries with the same name. Reading an empty entry or an
    // absent name leaves the target's size and position untouched and throws nothing.
    OpenBytes(Archive({{"dup", Bytes("first")}, {"empty", {}}, {"dup", Bytes("second")}}));
    EXPECT_EQ(storage_.Entries().size(), 3u);
    EXPECT_EQ(Read("DUP"), "first");
    EXPECT_TRUE(storage_.Contains("empty"));
    platform::MemoryStream out;
    out.WriteBuffer("keep", 4);
    storage_.ReadInto("empty", out);
    storage_.ReadInto("not there", out);
    EXPECT_EQ(out.Size(), 4);
    EXPECT_EQ(out.Position(), 4);
}

TEST_F(StorageTest, NamesIgnoreTheCodePagesLetterCaseInEveryLookup) {
    // "ŁÓDŹ.TXT" and "łódź.txt" in code page 1250.
    const std::string upper = "\xA3\xD3" "D\x8F.TXT", lower = "\xB3\xF3" "d\x9F.txt";
    // Both spellings must find the same entry, so lookups fold the code page's letters and not
    // only ASCII.
    OpenBytes(Archive({{"a", Bytes("first")}, {upper, Bytes("city")}, {"z", Bytes("last")}}));
    for (const std::string& name : {upper, lower}) {
        EXPECT_TRUE(storage_.Contains(name));
        EXPECT_EQ(Read(name), "city");
    }
}

// Names in descending order with repeats in another letter case further on:
// every name reads its first entry in directory order.
TEST_F(StorageTest, LargeDirectoriesInAnyOrderReadTheFirstOfEachName) {
    std::vector<ArchiveItem> items;
    for (int i = 2999; i >= 0; --i) items.push_back({"e" + std::to_string(i), Bytes(std::to_string(i))});
    for (int i = 0; i < 3000; i += 7) items.push_back({"E" + std::to_string(i), Bytes("later")});
    // Directory order runs from e2999 down to e0, so e1 sits at index 2998. Inserting E1 at index
    // 1500 puts it ahead of e1, so e1 must read "earlier". The E-names from the second loop come
    // after their e-twins and never win.
    items.insert(items.begin() + 1500, {"E1", Bytes("earlier")});
    OpenBytes(Archive(items));
    ASSERT_EQ(storage_.Entries().size(), items.size());
    EXPECT_EQ(storage_.Entries()[0].name, "e2999");  // directory order kept
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "e" + std::to_string(i);
        ASSERT_TRUE(storage_.Contains(name)) << name;
        ASSERT_EQ(Read(name), i == 1 ? "earlier" : std::to_string(i)) << name;
    }
    // Neither a name past the range nor "e", a prefix of every name, matches: lookups compare
    // whole names.
    EXPECT_FALSE(storage_.Contains("e3000"));
    EXPECT_FALSE(storage_.Contains("e"));
}

TEST_F(StorageTest, EmptyArchiveHasNoEntries) {
    // An archive with no entries still opens, and even the empty name finds nothing.
    OpenBytes(Archive({}));
    EXPECT_TRUE(storage_.Opened());
    EXPECT_TRUE(storage_.Entries().empty());
    EXPECT_FALSE(storage_.Contains(""));
    EXPECT_FALSE(storage_.Contains("a"));
}

TEST_F(StorageTest, DirectoryCutShortKeepsTheCompleteRecords) {
    std::vector<ArchiveItem> items;
    for (char i = '0'; i <= '9'; ++i) items.push_back({std::string("entry") + i, Bytes(std::string("b") + i)});
    std::vector<uint8_t> bytes = Archive(items);
    // Keep the count of 10 and seven whole records, then half of the eighth;
    // the trailer follows at once.
    const uint32_t directory = 5 + 20;
    // Each record is twelve bytes of fields plus a six-letter name. The cut keeps 25 + 4 + 7 × 18
    // + 5 = 160 bytes before the trailer, which points back at offset 25.
    const size_t record = 12 + 6;
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + directory + 4 + 7 * record + 5);
    const uint8_t trailer[9] = {static_cast<uint8_t>(directory), 0, 0, 0, 'i', 'D', 'a', 't', 'a'};
    cut.insert(cut.end(), trailer, trailer + 9);
    OpenBytes(cut);
    EXPECT_EQ(storage_.Entries().size(), 7u);
    EXPECT_EQ(Read("entry6"), "b6");
    EXPECT_FALSE(storage_.Contains("entry7"));
}

TEST_F(StorageTest, HugeCountsAndNameLengthsEndTheDirectoryWithoutAllocating) {
    std::vector<uint8_t> bytes = Archive({{"a", Bytes("x")}, {"b", Bytes("y")}});
    // Second record's name length (after count, record one, offset and size).
    const size_t second_name_length = 5 + 2 + 4 + (12 + 1) + 8;
    // In this little-endian layout, index 3 of a field is its high byte. The second name length
    // becomes at least 0xFF000000 and the count at least 0x7F000000, yet opening keeps the first
    // whole record.
    bytes[second_name_length + 3] = 0xFF;
    const size_t count = 5 + 2;
    bytes[count + 3] = 0x7F;
    OpenBytes(bytes);
    ASSERT_EQ(storage_.Entries().size(), 1u);
    EXPECT_EQ(Read("a"), "x");
}

// The size is not checked against the archive when it opens: opening succeeds, and only ReadInto
// throws platform::StreamError.
TEST_F(StorageTest, EntryPastTheEndRaisesAReadError) {
    std::vector<uint8_t> bytes = Archive({{"a", Bytes("x")}});
    bytes[5 + 1 + 4 + 4] = 0x40;  // the record's size: 64 bytes, past the end
    OpenBytes(bytes);
    platform::MemoryStream out;
    EXPECT_THROW(storage_.ReadInto("a", out), platform::StreamError);
}

TEST_F(StorageTest, BadFormatsAreRejected) {
    std::vector<uint8_t> good = Archive({{"a", Bytes("x")}});
    std::vector<uint8_t> wrong_case = good;
    wrong_case[wrong_case.size() - 4] = 'd';  // "idata"
    std::vector<uint8_t> directory_past_end = good;
    // The trailer's directory offset starts at size - 9, so size - 8 is its second byte; 0x7F
    // there moves the offset far past the end.
    directory_past_end[directory_past_end.size() - 8] = 0x7F;
    // The directory offset leaves only two bytes for the count.
    std::vector<uint8_t> count_cut = Bytes("iData");
    count_cut.insert(count_cut.end(), {12, 0, 0, 0, 'i', 'D', 'a', 't', 'a'});
    const std::vector<std::vector<uint8_t>> cases = {
        {}, Bytes("iData"), Bytes("iDataiData"), wrong_case, directory_past_end, count_cut};
    // Each rejected format throws the same text and leaves the storage closed with no entries.
    for (const auto& bytes : cases) {
        EXPECT_EQ(OpenError(bytes), "Bad iStorage file format") << bytes.size();
        EXPECT_FALSE(storage_.Opened());
        EXPECT_TRUE(storage_.Entries().empty());
    }
}

TEST_F(StorageTest, ReopeningRereadsAndClosingForgets) {
    OpenBytes(Archive({{"a", Bytes("x")}}));
    // Calling SetOpened(true) on an open storage reads the directory again without doubling it.
    // After closing, lookups fail and ReadInto writes nothing instead of throwing.
    storage_.SetOpened(true);
    EXPECT_EQ(storage_.Entries().size(), 1u);
    storage_.SetOpened(false);
    EXPECT_FALSE(storage_.Opened());
    EXPECT_FALSE(storage_.Contains("a"));
    platform::MemoryStream out;
    storage_.ReadInto("a", out);
    EXPECT_EQ(out.Size(), 0);
}

TEST(Storage, EmptyFileNameStaysClosedWithoutError) {
    TiStorage storage;
    // With an empty file name, opening does nothing and raises no error.
    EXPECT_NO_THROW(storage.SetOpened(true));
    EXPECT_FALSE(storage.Opened());
}

TEST(Storage, ResourcePrefixIgnoresCaseAndEmbeddedArchivesOpen) {
    TiStorage storage;
    // The "RES:" prefix is matched in any case, and the embedded TESTDATA archive has to hold this
    // entry with these bytes.
    storage.SetFileName("RES:TESTDATA");
    storage.SetOpened(true);
    EXPECT_TRUE(storage.Contains("I\\LAYOUT\\BG_RAMKA.PNG"));
    platform::MemoryStream out;
    storage.ReadInto("i\\layout\\bg_ramka.png", out);
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), "frame picture bytes");
}

TEST(Storage, MissingArchivesNameTheResolvedPath) {
    TiStorage storage;
    storage.SetFileName("res:NOSUCHDATA");
    try {
        storage.SetOpened(true);
        FAIL() << "opened a missing resource";
    } catch (const TiStorageException& e) {
        const std::string exe_dir = platform::ExtractFileDir(platform::ExeFileName());
        std::string expected = "Can't open iStorage file '";
        // A res: name with no such resource is treated as a file path: it is joined to the
        // executable's folder and lower-cased before the open fails, and the message quotes that
        // path.
        expected += LowerText(exe_dir + "\\res:nosuchdata");
        expected += "'";
        EXPECT_EQ(std::string(e.what()), expected);
    }
    // A missing absolute path throws too and leaves the storage closed.
    storage.SetFileName("/nonexistent/Archive.i");
    EXPECT_THROW(storage.SetOpened(true), TiStorageException);
    EXPECT_FALSE(storage.Opened());
}

TEST(Storage, OpensArchiveFilesRelativeToTheBaseDirectory) {
    TempDir dir;
    platform::FileStream out(dir / "assets.i", platform::FileStream::Mode::Create);
    // The file is written as assets.i. The mixed-case name still finds it, because FullFileName
    // lowers relative names joined to the base directory.
    WriteArchive({{"a", Bytes("file bytes")}}, out);
    TiStorage storage;
    storage.SetBaseDir(dir.Path());
    storage.SetFileName("Assets.I");  // found in lower case on disk
    storage.SetOpened(true);
    EXPECT_TRUE(storage.Contains("A"));
}

TEST(Storage, FullFileName) {
    TiStorage storage;
    storage.SetBaseDir("C:\\Program Files\\Kalmira");
    // SetBaseDir lowers the folder and appends a trailing backslash.
    EXPECT_EQ(storage.BaseDir(), "c:\\program files\\kalmira\\");
    EXPECT_EQ(storage.FullFileName("Data\\Big.I"), "c:\\program files\\kalmira\\data\\big.i");
    // A single leading backslash still counts as relative to the base. Drive, UNC and slash-rooted
    // paths come back unchanged, case included.
    EXPECT_EQ(storage.FullFileName("\\Data\\Big.I"), "c:\\program files\\kalmira\\data\\big.i");
    EXPECT_EQ(storage.FullFileName("D:\\Other\\X.I"), "D:\\Other\\X.I");
    EXPECT_EQ(storage.FullFileName("\\\\server\\Share\\X.I"), "\\\\server\\Share\\X.I");
    EXPECT_EQ(storage.FullFileName("/Abs/Path/X.I"), "/Abs/Path/X.I");

    TiStorage plain;
    const std::string exe_dir = platform::ExtractFileDir(platform::ExeFileName());
    // Without SetBaseDir, the base is the executable's folder.
    EXPECT_EQ(plain.FullFileName("Data\\Big.I"), LowerText(exe_dir + "\\data\\big.i"));
}

}  // namespace
