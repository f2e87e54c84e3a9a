/*
 * Stream builds its exact reads, exact writes, copying and read-to-end on top of the virtual Read,
 * Write and Size. MemoryStream reads and grows its own byte vector, ReadOnlyMemoryStream only
 * reads its bytes, and FileStream reads and writes an open file descriptor. Positions are 64-bit;
 * the memory streams turn away a negative target position but allow one past the end, where reads
 * return 0.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exception.h"
#include "platform/files.h"

namespace platform {

namespace {

// Reading from bytes held in memory, for both memory streams.
size_t ReadFromMemory(const uint8_t* bytes, int64_t size, int64_t& position, void* buffer, size_t count) {
    const int64_t left = size - position;
    if (left <= 0) return 0;
    // Example: size 10, position 7, count 5 gives n = 3 and leaves position at 10.
    const size_t n = std::min<size_t>(count, static_cast<size_t>(left));
    std::memcpy(buffer, bytes + position, n);
    position += static_cast<int64_t>(n);
    return n;
}

int64_t SeekTarget(int64_t offset, SeekOrigin origin, int64_t position, int64_t size) {
    switch (origin) {
    case SeekOrigin::Begin: return offset;
    case SeekOrigin::Current: return position + offset;
    case SeekOrigin::End: return size + offset;
    }
    // Reached only for a value outside the enum; -1 then counts as a failed seek.
    return -1;
}

}  // namespace

void Stream::ReadBuffer(void* buffer, size_t count) {
    // A short read, such as the end of the data coming first, raises instead of returning a
    // partial count.
    if (count != 0 && Read(buffer, count) != count) throw StreamError("Stream read error");
}

void Stream::WriteBuffer(const void* buffer, size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw StreamError("Stream write error");
}

void Stream::CopyFrom(Stream& source, int64_t count) {
    // Example: count 150000 copies 65536, 65536, then 18928 bytes.
    uint8_t chunk[64 * 1024];
    while (count > 0) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(count, sizeof chunk));
        source.ReadBuffer(chunk, n);
        WriteBuffer(chunk, n);
        count -= static_cast<int64_t>(n);
    }
}

std::vector<uint8_t> Stream::ReadAll() {
    const int64_t left = Size() - Position();
    std::vector<uint8_t> bytes(left > 0 ? static_cast<size_t>(left) : 0);
    // The vector is cut to what Read really gave; a position past the end gives an empty vector.
    bytes.resize(Read(bytes.data(), bytes.size()));
    return bytes;
}

size_t MemoryStream::Read(void* buffer, size_t count) {
    return ReadFromMemory(bytes_.data(), Size(), position_, buffer, count);
}

size_t MemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0) return 0;
    const size_t end = static_cast<size_t>(position_) + count;
    // Writing after a seek past the end fills the gap with zero bytes: size 4, position 10,
    // writing 2 bytes gives size 12.
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ = static_cast<int64_t>(end);
    return count;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t target = SeekTarget(offset, origin, position_, Size());
    // A negative target leaves the position as it was.
    if (target < 0) return -1;
    return position_ = target;
}

void MemoryStream::LoadFromFile(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    bytes_ = file.ReadAll();
    // The next read then starts at the first byte of the loaded file.
    position_ = 0;
}

size_t ReadOnlyMemoryStream::Read(void* buffer, size_t count) {
    return ReadFromMemory(bytes_.data(), Size(), position_, buffer, count);
}

int64_t ReadOnlyMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t target = SeekTarget(offset, origin, position_, Size());
    if (target < 0) return -1;
    return position_ = target;
}

FileStream::FileStream(const std::string& path, Mode mode) {
    // Read opens an existing file, Create truncates or makes one, and any other mode fails when
    // the path exists or is a symbolic link.
    const int flags = mode == Mode::Read     ? O_RDONLY
                      : mode == Mode::Create ? O_WRONLY | O_CREAT | O_TRUNC
                                             : O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    // The mode 0644 applies only to a new file, reduced by the umask.
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw FileOpenError(std::string(mode == Mode::Read ? "Cannot open file \"" : "Cannot create file \"") +
                            path + "\". " + std::strerror(errno));
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so this check turns it into FileOpenError.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FileOpenError("Cannot open file \"" + path + "\". Is a directory");
    }
}

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

size_t FileStream::Read(void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, static_cast<uint8_t*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // End of file or an error ends the loop with the count done so far; ReadBuffer makes a
        // shortfall an error.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t FileStream::Write(const void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, static_cast<const uint8_t*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    // Seeking past the end succeeds; a negative result position fails and gives -1.
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t FileStream::Size() {
    struct stat st {};
    // Size is 0 when fstat fails.
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

}  // namespace platform
