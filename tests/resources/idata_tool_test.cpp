// The packing tool, run as a program: what it packs reads back through the
// storage, and its errors are the storage's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "platform/files.h"
#include "platform/resources.h"
#include "resources/storage.h"
#include "support/temp_dir.h"

namespace {

struct Result {
    int status = -1;
    std::string out;
};

Result RunTool(const std::string& args) {
    Result r;
    FILE* pipe = popen((std::string(IDATA_TOOL) + " " + args + " 2>&1").c_str(), "r");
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
