/*
 * Writes "iData" archives and gathers their items from a folder tree. The layout is the magic, the
 * bodies back to back, then an offset, size and name per item. After that come the directory's
 * offset and the magic again, with numbers as four-byte little-endian values.
 */
#include "resources/archive_writer.h"

#include <limits>
#include <sys/stat.h>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"

namespace {

void WriteU32(platform::Stream& out, uint64_t value) {
    // A value past 32 bits raises partway through, leaving the stream holding the bytes written so
    // far.
    if (value > std::numeric_limits<uint32_t>::max()) throw platform::Exception("Archive larger than 4 GiB");
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    out.WriteBuffer(b, 4);
}

void Collect(const std::string& root, const std::string& relative, std::vector<ArchiveItem>& items,
             std::vector<std::string>& skipped) {
    const std::string dir = relative.empty() ? root : root + "/" + relative;
    for (const std::string& name : platform::ListDirectory(dir)) {
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        const std::string path = root + "/" + rel;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) throw platform::Exception("Cannot read " + path);
        // A link is followed to a regular file only, never into a folder.
        const bool link = S_ISLNK(st.st_mode);
        // lstat describes the link itself, and stat follows it, so for a link only a regular
        // target counts. The !link test stops a link to a folder from being recursed into, even
        // though st now describes the target.
        const bool file = link ? ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) : S_ISREG(st.st_mode);
        if (!link && S_ISDIR(st.st_mode)) {
            Collect(root, rel, items, skipped);
        } else if (!file) {
            skipped.push_back(rel);
        } else {
            // "Img/Logo.PNG" becomes "img\logo.png": converted from UTF-8, then lower-cased, then
            // its slashes turned into backslashes.
            std::string entry = platform::LowerCp1250(platform::Utf8ToCp1250(rel));
            for (char& c : entry) {
                if (c == '/') c = '\\';
            }
            items.push_back({entry, platform::ReadFileBytes(path)});
        }
    }
}

}  // namespace

void WriteArchive(const std::vector<ArchiveItem>& items, platform::Stream& out) {
    out.WriteBuffer("iData", 5);
    uint64_t offset = 5;
    for (const ArchiveItem& item : items) {
        out.WriteBuffer(item.bytes.data(), item.bytes.size());
        offset += item.bytes.size();
    }
    const uint64_t directory = offset;
    WriteU32(out, items.size());
    // The second pass restarts at 5 and adds sizes in the same order, so each offset matches its
    // body. With bodies of 3 and 4 bytes, they sit at 5 and 8, and the directory starts at 12.
    offset = 5;
    for (const ArchiveItem& item : items) {
        WriteU32(out, offset);
        WriteU32(out, item.bytes.size());
        WriteU32(out, item.name.size());
        out.WriteBuffer(item.name.data(), item.name.size());
        offset += item.bytes.size();
    }
    WriteU32(out, directory);
    out.WriteBuffer("iData", 5);
}

std::vector<ArchiveItem> CollectDirectory(const std::string& dir, std::vector<std::string>& skipped) {
    if (!platform::DirectoryExists(dir)) throw platform::Exception("Not a directory: " + dir);
    std::vector<ArchiveItem> items;
    Collect(dir, "", items, skipped);
    return items;
}
