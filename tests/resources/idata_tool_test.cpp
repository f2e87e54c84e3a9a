// The packing tool, run as a program: what it packs reads back through the
// storage, and its errors are the storage's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/stream.h"
#include "resources/archive_writer.h"
#include "resources/storage.h"
#include "support/temp_dir.h"

namespace {

struct Result {
    int status = -1;
    std::string out;
};

// Runs the tool with args; shell_setup (shell commands) runs first.
Result RunTool(const std::string& args, const std::string& shell_setup = {}) {
    Result r;
    FILE* pipe = popen((shell_setup + std::string(IDATA_TOOL) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(IdataTool, PacksListsAndExtracts) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in", 0700));
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in/I", 0700));
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in/I/Layout", 0700));
    platform::WriteFileBytes(dir / "in/I/Layout/Bg_Ramka.PNG", Bytes("png!"));
    platform::WriteFileBytes(dir / "in/I/empty.i", {});
    platform::WriteFileBytes(dir / "in/top.txt", Bytes("top"));

    ASSERT_EQ(RunTool("pack " + (dir / "a.idata") + " " + (dir / "in")).status, 0);
    const Result list = RunTool("list " + (dir / "a.idata"));
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "5 4 i\\layout\\bg_ramka.png\n9 0 i\\empty.i\n9 3 top.txt\n");

    EXPECT_EQ(RunTool("extract " + (dir / "a.idata") + " 'I\\LAYOUT\\BG_RAMKA.PNG' " + (dir / "out.png")).status, 0);
    EXPECT_EQ(platform::ReadFileBytes(dir / "out.png"), Bytes("png!"));
    platform::WriteFileBytes(dir / "out.i", Bytes("old contents"));
    EXPECT_EQ(RunTool("extract " + (dir / "a.idata") + " 'i\\empty.i' " + (dir / "out.i")).status, 0);
    EXPECT_TRUE(platform::ReadFileBytes(dir / "out.i").empty());

    const Result missing = RunTool("extract " + (dir / "a.idata") + " nothing " + (dir / "x"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(platform::FileExists(dir / "x"));

    // What the tool wrote is what the storage reads.
    TiStorage storage;
    storage.SetFileName(dir / "a.idata");
    storage.SetOpened(true);
    EXPECT_EQ(storage.Entries().size(), 3u);
}

// The names in dir that start with prefix.
std::vector<std::string> NamesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const std::string& name : platform::ListDirectory(dir))
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    return names;
}

// Extracting writes a temporary beside the target and renames it only when
// the entry was read whole: a failure leaves the target as it was.
TEST(IdataTool, FailedExtractLeavesTheTargetAsItWas) {
    TempDir dir;
    platform::MemoryStream archive;
    WriteArchive({{"a", Bytes("abc")}}, archive);
    std::vector<uint8_t> bytes = archive.Bytes();
    bytes[5 + 3 + 4 + 4] = 0x40;  // the record's size: 64 bytes, past the end
    platform::WriteFileBytes(dir / "bad.idata", bytes);
    platform::WriteFileBytes(dir / "out", Bytes("old contents"));
    EXPECT_EQ(RunTool("extract " + (dir / "bad.idata") + " a " + (dir / "out")).status, 1);
    EXPECT_EQ(platform::ReadFileBytes(dir / "out"), Bytes("old contents"));
    EXPECT_EQ(NamesStartingWith(dir.Path(), "out"), std::vector<std::string>{"out"});
}

// Links are never followed into folders (a link to its own folder packed
// the folder forty times over), links to regular files pack the file, and
// whatever is left out is named.
TEST(IdataTool, PackingFollowsLinksToFilesOnly) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in", 0700));
    platform::WriteFileBytes(dir / "in/f", Bytes("F"));
    ASSERT_EQ(::symlink(".", (dir / "in/loop").c_str()), 0);
    ASSERT_EQ(::symlink("f", (dir / "in/link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "in/dangling").c_str()), 0);
    const Result pack = RunTool("pack " + (dir / "a.idata") + " " + (dir / "in"));
    ASSERT_EQ(pack.status, 0) << pack.out;
    EXPECT_NE(pack.out.find("left out dangling"), std::string::npos) << pack.out;
    EXPECT_NE(pack.out.find("left out loop"), std::string::npos) << pack.out;
    EXPECT_EQ(RunTool("list " + (dir / "a.idata")).out, "5 1 f\n6 1 link.txt\n");
}

// A pack that fails while writing leaves neither the archive nor its
// temporary behind.
TEST(IdataTool, FailedPackLeavesNoPartialFile) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in", 0700));
    platform::WriteFileBytes(dir / "in/f", std::vector<uint8_t>(64 * 1024, 'F'));
    // A link planted where a temporary of a fixed name would be is never
    // written through.
    ASSERT_EQ(::symlink("/dev/full", (dir / "a.idata.part").c_str()), 0);
    // Files may grow to 8 blocks only, and the tool gets an error instead of
    // the signal: the write fails half-way.
    const Result pack = RunTool("pack " + (dir / "a.idata") + " " + (dir / "in"), "trap '' XFSZ; ulimit -f 8; ");
    EXPECT_EQ(pack.status, 1) << pack.out;
    EXPECT_EQ(NamesStartingWith(dir.Path(), "a.idata"), std::vector<std::string>{"a.idata.part"});
    char target[32] = {};
    ASSERT_GT(::readlink((dir / "a.idata.part").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/dev/full");
}

// Control characters in names are listed as \xNN, so a name cannot drive
// the terminal.
TEST(IdataTool, ListingEscapesControlCharacters) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "in", 0700));
    platform::WriteFileBytes(dir / "in/bell\x07", Bytes("b"));
    platform::WriteFileBytes(dir / "in/esc\x1b[2Jx", Bytes("e"));
    platform::WriteFileBytes(dir / "in/del\x7f", Bytes("d"));
    ASSERT_EQ(RunTool("pack " + (dir / "a.idata") + " " + (dir / "in")).status, 0);
    EXPECT_EQ(RunTool("list " + (dir / "a.idata")).out, "5 1 bell\\x07\n6 1 del\\x7F\n7 1 esc\\x1B[2jx\n");
}

TEST(IdataTool, ErrorsAreTheStoragesMessages) {
    TempDir dir;
    platform::WriteFileBytes(dir / "bad.idata", Bytes("not an archive at all"));
    const Result bad = RunTool("list " + (dir / "bad.idata"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "Bad iStorage file format\n");
    const Result absent = RunTool("list " + (dir / "none.idata"));
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "Can't open iStorage file '" + (dir / "none.idata") + "'\n");
    EXPECT_EQ(RunTool("pack " + (dir / "x.idata") + " " + (dir / "no-such-dir")).status, 1);
    EXPECT_EQ(RunTool("frobnicate").status, 2);
}

}  // namespace
