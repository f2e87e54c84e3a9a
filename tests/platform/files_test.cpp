/*
 * Exercises the file helpers and the stream classes, each test working inside a TempDir of its
 * own. Paths written with backslashes and in any letter case resolve to the entries that exist on
 * disk. Directories are created exclusively with a given mode, listed by name and removed. Memory
 * and file streams report seeks past either end and throw on reads that come up short.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/exception.h"
#include "platform/stream.h"
#include "support/temp_dir.h"

namespace {

TEST(Files, ResolvesBackslashesAndLetterCase) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateDirectoryExclusive(dir / "Mixed", 0700));
    platform::WriteFileBytes(dir / "Mixed/File.PNG", std::vector<uint8_t>{1, 2});
    // Each backslash becomes a slash and each part is matched to the existing entry without regard
    // to case, so "\mixed\file.png" yields the real "Mixed/File.PNG".
    EXPECT_EQ(platform::ResolvePath(dir.Path() + "\\mixed\\file.png"), dir / "Mixed/File.PNG");
    EXPECT_TRUE(platform::FileExists(dir.Path() + "\\MIXED\\FILE.png"));
    // FileExists is false for a directory, which DirectoryExists accepts.
    EXPECT_FALSE(platform::FileExists(dir.Path() + "\\mixed"));
    EXPECT_TRUE(platform::DirectoryExists(dir.Path() + "\\mixed"));
    // A part with no match on disk keeps its own spelling, now with slashes.
    EXPECT_EQ(platform::ResolvePath(dir.Path() + "\\none\\x"), dir / "none/x");
}

TEST(Files, ExclusiveDirectoriesListingAndRemoval) {
    TempDir dir;
    const std::string sub = dir / "private";
    ASSERT_TRUE(platform::CreateDirectoryExclusive(sub, 0700));
    // A second creation of the same directory reports failure instead of reusing it.
    EXPECT_FALSE(platform::CreateDirectoryExclusive(sub, 0700));
    struct stat st {};
    ASSERT_EQ(stat(sub.c_str(), &st), 0);
    // Only the permission bits are compared with the mode given at creation.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    platform::WriteFileBytes(sub + "/b", {});
    platform::WriteFileBytes(sub + "/a", {});
    // The names come back as a before b, although b was written first.
    EXPECT_EQ(platform::ListDirectory(sub), (std::vector<std::string>{"a", "b"}));
    // RemoveDirectory refuses a directory that still holds files, while RemoveDirectoryTree
    // removes the contents with it.
    EXPECT_FALSE(platform::RemoveDirectory(sub));
    EXPECT_TRUE(platform::RemoveDirectoryTree(sub));
    EXPECT_FALSE(platform::DirectoryExists(sub));
}

TEST(Files, ExecutablePathAndDirectory) {
    const std::string exe = platform::ExeFileName();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    // The cut is at the last slash or backslash, which is dropped; a bare name has an empty
    // directory.
    EXPECT_EQ(platform::ExtractFileDir("c:\\prog\\x.exe"), "c:\\prog");
    EXPECT_EQ(platform::ExtractFileDir("/usr/bin/x"), "/usr/bin");
    EXPECT_EQ(platform::ExtractFileDir("x"), "");
}

TEST(Streams, SeekPastTheEndReadsNothingAndShortReadsRaise) {
    platform::MemoryStream s(std::vector<uint8_t>{1, 2, 3});
    // Seeking past the end is allowed and returns the new position, 10 for a three-byte stream; a
    // read there returns 0 bytes rather than throwing.
    EXPECT_EQ(s.Seek(10, platform::SeekOrigin::Begin), 10);
    uint8_t b[4];
    EXPECT_EQ(s.Read(b, 4), 0u);
    // A seek before the start returns -1 and leaves the position at 10.
    EXPECT_EQ(s.Seek(-1, platform::SeekOrigin::Begin), -1);
    EXPECT_EQ(s.Position(), 10);
    s.SetPosition(1);
    // From position 1 only two of the four bytes remain, so ReadBuffer, unlike Read, throws;
    // CopyFrom of four bytes from a three-byte stream throws likewise.
    EXPECT_THROW(s.ReadBuffer(b, 4), platform::StreamError);
    platform::MemoryStream target;
    s.SetPosition(0);
    EXPECT_THROW(target.CopyFrom(s, 4), platform::StreamError);
}

TEST(Streams, FilesOpenForReadingOrRaise) {
    TempDir dir;
    // A missing file and a directory both fail to open for reading, with FileOpenError.
    EXPECT_THROW(platform::FileStream(dir / "missing", platform::FileStream::Mode::Read), platform::FileOpenError);
    EXPECT_THROW(platform::FileStream(dir.Path(), platform::FileStream::Mode::Read), platform::FileOpenError);
    platform::WriteFileBytes(dir / "f", std::vector<uint8_t>{7, 8, 9});
    platform::FileStream f(dir / "f", platform::FileStream::Mode::Read);
    EXPECT_EQ(f.Size(), 3);
    // Seeking -2 from the end of three bytes lands at 1, so ReadAll returns what is left from
    // there, {8, 9}.
    EXPECT_EQ(f.Seek(-2, platform::SeekOrigin::End), 1);
    EXPECT_EQ(f.ReadAll(), (std::vector<uint8_t>{8, 9}));
}

}  // namespace
