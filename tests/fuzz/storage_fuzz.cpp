// Feeds arbitrary bytes to the archive reader as an embedded archive: opening
// either works or raises the storage's error, and reading every entry either
// copies it or raises a read error. Nothing may crash or allocate wildly.
#include <cstddef>
#include <cstdint>

#include "platform/resources.h"
#include "platform/stream.h"
#include "resources/storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::RegisterResource("FUZZ", data, size);
    TiStorage storage;
    storage.SetFileName("res:FUZZ");
    try {
        storage.SetOpened(true);
    } catch (const TiStorageException&) {
        return 0;
    }
    for (const TiStorage::Entry& entry : storage.Entries()) {
        if (!storage.Contains(entry.name)) __builtin_trap();
        platform::MemoryStream out;
        try {
            storage.ReadInto(entry.name, out);
        } catch (const platform::StreamError&) {
            continue;
        }
        if (out.Size() != 0 && static_cast<uint64_t>(out.Size()) > size) __builtin_trap();
    }
    return 0;
}
