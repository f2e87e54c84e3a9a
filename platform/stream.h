#pragma once
// Byte streams: the common currency of archives, the loader and the picture
// decoders. A stream has a size and a position; seeking may go past the end
// (reading there simply yields nothing), never before the start.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    virtual ~Stream() = default;

    // Read or write up to count bytes; returns how many were moved.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t count) = 0;
    // Returns the new position, or -1 when the target lies before the start
    // (the position is then unchanged).
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Size() = 0;

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }

    // All-or-error variants: a short transfer raises StreamError.
    void ReadBuffer(void* buffer, size_t count);
    void WriteBuffer(const void* buffer, size_t count);
    // Copies count bytes from source's current position to this stream's.
    void CopyFrom(Stream& source, int64_t count);
    // The remaining bytes from the current position.
    std::vector<uint8_t> ReadAll();
};

// A growable stream in memory; owns its bytes.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

    void SetSize(size_t size) { bytes_.resize(size); }
    void LoadFromFile(const std::string& path);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const uint8_t* Data() const { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
    int64_t position_ = 0;
};

// A read-only view over bytes that live elsewhere (an embedded resource).
class ReadOnlyMemoryStream : public Stream {
public:
    explicit ReadOnlyMemoryStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void*, size_t) override { return 0; }
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
    const uint8_t* Data() const { return bytes_.data(); }

private:
    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
};

// A stream over a file of this file system. Descriptors are close-on-exec.
class FileStream : public Stream {
public:
    // Create makes or truncates the file; CreateNew makes a new file and
    // fails where anything (a file, a link) already has the name.
    enum class Mode { Read, Create, CreateNew };
    // path is a file-system path (see ResolvePath for asset names).
    FileStream(const std::string& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override;

private:
    int fd_ = -1;
};

}  // namespace platform
