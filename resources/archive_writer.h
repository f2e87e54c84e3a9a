#pragma once
// Writes archives of the "iData" format that TiStorage reads: the magic,
// the bodies in the given order from offset 5, the directory right after
// them, and the trailer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream.h"

struct ArchiveItem {
    std::string name;  // stored as given
    std::vector<uint8_t> bytes;
};

void WriteArchive(const std::vector<ArchiveItem>& items, platform::Stream& out);

// The items for every regular file under dir, in sorted path order, named by
// their relative paths lower-cased with backslashes (file names in UTF-8
// become code page 1250).
std::vector<ArchiveItem> CollectDirectory(const std::string& dir);
