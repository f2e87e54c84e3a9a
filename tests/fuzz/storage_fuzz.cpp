// Feeds arbitrary bytes to the archive reader twice.
//
// As an archive: opening either works or raises the storage's error; every
// entry either reads or raises a read error, and an entry that lies inside
// the archive reads back exactly its bytes, those of the first entry of its
// name (letter case of code page 1250 ignored) in directory order.
//
// As a list of entries (name length, name, two-byte content length,
// content, again and again): the archive writer packs them and the reader
// must give back every entry, by any of its names, with the bytes of the
// first entry so named.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/resources.h"
#include "platform/stream.h"
#include "resources/archive_writer.h"
#include "resources/storage.h"

namespace {

// The first entry named name, by a plain scan: the reference for the
// storage's own lookup.
const TiStorage::Entry& FirstNamed(const std::vector<TiStorage::Entry>& entries, const std::string& name) {
    for (const TiStorage::Entry& entry : entries)
        if (platform::CompareTextCp1250(entry.name, name) == 0) return entry;
    __builtin_trap();
}

std::vector<uint8_t> ReadEntry(TiStorage& storage, const std::string& name) {
    platform::MemoryStream out;
    storage.ReadInto(name, out);
    return out.Bytes();
}

void ReadRawArchive(std::span<const uint8_t> data) {
    platform::RegisterResource("FUZZ", data.data(), data.size());
    TiStorage storage;
    storage.SetFileName("res:FUZZ");
    try {
        storage.SetOpened(true);
    } catch (const TiStorageException&) {
        return;
    }
    for (const TiStorage::Entry& entry : storage.Entries()) {
        if (!storage.Contains(entry.name)) __builtin_trap();
        const TiStorage::Entry& first = FirstNamed(storage.Entries(), entry.name);
        const bool inside = uint64_t{first.offset} + first.size <= data.size();
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadEntry(storage, entry.name);
        } catch (const platform::StreamError&) {
            if (inside) __builtin_trap();
            continue;
        }
        if (bytes.size() > data.size()) __builtin_trap();
        if (inside && (bytes.size() != first.size ||
                       (!bytes.empty() && std::memcmp(bytes.data(), data.data() + first.offset, bytes.size()) != 0)))
            __builtin_trap();
    }
}

std::vector<ArchiveItem> ItemsFrom(std::span<const uint8_t> data) {
    std::vector<ArchiveItem> items;
    size_t at = 0;
    while (at < data.size()) {
        const size_t declared = data[at++];
        const size_t name_length = std::min(declared, data.size() - at);
        std::string name(reinterpret_cast<const char*>(data.data() + at), name_length);
        at += name_length;
        size_t size = 0;
        for (int i = 0; i < 2 && at < data.size(); ++i) size = size << 8 | data[at++];
        size = std::min(size, data.size() - at);
        items.push_back({std::move(name), {data.begin() + static_cast<ptrdiff_t>(at),
                                           data.begin() + static_cast<ptrdiff_t>(at + size)}});
        at += size;
    }
    return items;
}

void ReadPackedItems(std::span<const uint8_t> data) {
    const std::vector<ArchiveItem> items = ItemsFrom(data);
    platform::MemoryStream packed;
    WriteArchive(items, packed);
    const std::vector<uint8_t> archive = packed.Bytes();
    platform::RegisterResource("FUZZ", archive.data(), archive.size());
    TiStorage storage;
    storage.SetFileName("res:FUZZ");
    storage.SetOpened(true);
    if (storage.Entries().size() != items.size()) __builtin_trap();
    for (const ArchiveItem& item : items) {
        const std::string variants[] = {item.name, platform::UpperCp1250(item.name), platform::LowerCp1250(item.name)};
        for (const std::string& name : variants) {
            const ArchiveItem* first = nullptr;
            for (const ArchiveItem& other : items)
                if (!first && platform::CompareTextCp1250(other.name, name) == 0) first = &other;
            // Changing the letter case may leave no name equal (a letter
            // whose capital folds back to another letter).
            if (!first) {
                if (storage.Contains(name)) __builtin_trap();
                continue;
            }
            if (!storage.Contains(name) || ReadEntry(storage, name) != first->bytes) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    ReadRawArchive(input);
    ReadPackedItems(input);
    return 0;
}
