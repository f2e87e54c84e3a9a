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
// become code page 1250). Symbolic links are never followed into folders,
// so no link can make the walk loop: a link to a regular file is packed as
// that file's bytes, any other link (to a folder, dangling, looping) and
// anything that is neither file nor folder is left out and its relative
// path added to skipped.
std::vector<ArchiveItem> CollectDirectory(const std::string& dir, std::vector<std::string>& skipped);
