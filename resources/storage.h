#pragma once
// TiStorage: one open archive of the "iData" format, either a file or an
// embedded "res:" resource. It reads the directory once and copies single
// entries into streams; it never writes.
//
// Layout: "iData", the entries' bytes, then at D the count N and N records
// (offset, size, name length, name; little-endian 32-bit numbers), and at
// the very end D and "iData" again.
//
// Names compare in one way everywhere: equal when they are equal with the
// letter case of code page 1250 ignored. A name held by several entries
// reads the first of them in directory order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/exception.h"
#include "platform/stream.h"

class TiStorageException : public platform::Exception {
public:
    using platform::Exception::Exception;
};

class TiStorage : public platform::Component {
public:
    struct Entry {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    explicit TiStorage(platform::Component* owner = nullptr);
    ~TiStorage() override;

    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& file_name) { file_name_ = file_name; }
    const std::string& BaseDir() const { return base_dir_; }
    // Stored lower-cased, with a trailing backslash when not empty.
    void SetBaseDir(const std::string& base_dir);
    bool Opened() const { return stream_ != nullptr; }
    // True (re)opens the archive, false closes it.
    void SetOpened(bool opened);

    void Open();
    void Close();
    bool Contains(const std::string& name) const;
    // Appends the entry's bytes to target at its position; a name the archive
    // does not hold, or an empty entry, leaves target unchanged.
    void ReadInto(const std::string& name, platform::Stream& target);
    // The path of an archive file name (drive and network names unchanged).
    std::string FullFileName(const std::string& name) const;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    void ReadDirectory();
    // The first entry in directory order that is named name, or null.
    const Entry* Find(std::string_view name) const;

    std::string file_name_;
    std::string base_dir_;
    std::vector<Entry> entries_;
    // Indices of entries_ ordered by name and, among equal names, by
    // directory position: built by one sort after the directory is read, so
    // both lookups are a binary search.
    std::vector<uint32_t> by_name_;
    std::unique_ptr<platform::Stream> stream_;
};
