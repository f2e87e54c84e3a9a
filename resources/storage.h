#pragma once
// TiStorage: one open archive of the "iData" format, either a file or an
// embedded "res:" resource. It reads the directory once and copies single
// entries into streams; it never writes.
//
// Layout: "iData", the entries' bytes, then at D the count N and N records
// (offset, size, name length, name; little-endian 32-bit numbers), and at
// the very end D and "iData" again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/exception.h"
#include "platform/stream.h"
#include "resources/strings.h"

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

    std::string file_name_;
    std::string base_dir_;
    std::vector<Entry> entries_;
    TiStrings names_;     // parallel to entries_, duplicates kept
    TiStrings name_set_;  // sorted, without duplicates
    std::unique_ptr<platform::Stream> stream_;
};
