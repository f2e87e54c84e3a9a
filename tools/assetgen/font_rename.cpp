/*
 * RenameFontFamily splits the font into its tables and rebuilds only the name table, from
 * ReadNames' Windows English records plus new family strings. It writes a fresh file with the
 * tables sorted by tag and 4-byte aligned. The head table's checkSumAdjustment is zeroed before
 * any checksum is taken and filled in last from the whole file's sum. The Get helpers read
 * big-endian and raise platform::Exception past the end of the data, Get32 through Get16.
 */
#include "tools/assetgen/font_rename.h"

#include <algorithm>
#include <map>

#include "platform/exception.h"

namespace assetgen {

namespace {

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) {
    if (at + 2 > b.size()) throw platform::Exception("Font file is truncated");
    return (b[at] << 8) | b[at + 1];
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return (Get16(b, at) << 16) | Get16(b, at + 2); }
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}
// Overwrites four bytes in place, big-endian; the caller must make sure at + 4 is within b.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The sum of the big-endian 32-bit words, the last one padded with zeros.
uint32_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; i += 4) {
        uint32_t word = 0;
        // E.g. six bytes give two words, b0..b3 and b4 b5 0 0.
        for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < size ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

struct Table {
    uint32_t tag;
    std::vector<uint8_t> bytes;
};

constexpr uint32_t Tag(const char (&t)[5]) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

// Windows, Unicode BMP, US English: the records the font engine reads first.
constexpr uint32_t kPlatform = 3, kEncoding = 1, kLanguage = 0x409;
enum NameId : uint32_t {
    kCopyright = 0, kFamily = 1, kSubfamily = 2, kUniqueId = 3, kFullName = 4, kVersion = 5,
    kPostScript = 6, kLicence = 13, kLicenceUrl = 14
};

// Each char becomes one big-endian code unit, so only ASCII text comes out as the same characters.
std::vector<uint8_t> Utf16(const std::string& ascii) {
    std::vector<uint8_t> out;
    for (char c : ascii) Put16(out, static_cast<uint8_t>(c));
    return out;
}

std::string Ascii(const std::vector<uint8_t>& utf16) {
    std::string out;
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const uint32_t c = (utf16[i] << 8) | utf16[i + 1];
        // Code units above 127 become '?', and an odd trailing byte is dropped.
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The Windows English strings of the original 'name' table, by name id.
std::map<uint32_t, std::vector<uint8_t>> ReadNames(const std::vector<uint8_t>& name) {
    std::map<uint32_t, std::vector<uint8_t>> names;
    const uint32_t count = Get16(name, 2), storage = Get16(name, 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t r = 6 + 12 * i;
        // Records for other platforms, encodings or languages are skipped; if an id occurs twice,
        // the later record's bytes replace the earlier.
        if (Get16(name, r) != kPlatform || Get16(name, r + 2) != kEncoding || Get16(name, r + 4) != kLanguage)
            continue;
        const uint32_t id = Get16(name, r + 6), length = Get16(name, r + 8), offset = Get16(name, r + 10);
        const size_t start = storage + offset;
        if (start + length > name.size()) throw platform::Exception("Font name record out of range");
        names[id].assign(name.begin() + start, name.begin() + start + length);
    }
    return names;
}

std::vector<uint8_t> BuildNameTable(const std::map<uint32_t, std::vector<uint8_t>>& names) {
    std::vector<uint8_t> table;
    Put16(table, 0);
    Put16(table, static_cast<uint32_t>(names.size()));
    // Format 0, the record count, then where the strings start: after 6 header bytes and 12 bytes
    // per record.
    Put16(table, static_cast<uint32_t>(6 + 12 * names.size()));
    std::vector<uint8_t> storage;
    for (const auto& [id, text] : names) {  // ascending name id, as the format wants
        Put16(table, kPlatform);
        Put16(table, kEncoding);
        Put16(table, kLanguage);
        Put16(table, id);
        Put16(table, static_cast<uint32_t>(text.size()));
        // Each offset counts from the start of the storage area, so the strings lie end to end
        // without padding.
        Put16(table, static_cast<uint32_t>(storage.size()));
        storage.insert(storage.end(), text.begin(), text.end());
    }
    table.insert(table.end(), storage.begin(), storage.end());
    return table;
}

}  // namespace

std::vector<uint8_t> RenameFontFamily(const std::vector<uint8_t>& font, const std::string& family) {
    const uint32_t version = Get32(font, 0);
    if (version != 0x00010000 && version != Tag("true"))
        throw platform::Exception("Not a TrueType font file");
    const uint32_t count = Get16(font, 4);
    std::vector<Table> tables;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t r = 12 + 16 * i;
        const uint32_t tag = Get32(font, r), offset = Get32(font, r + 8), length = Get32(font, r + 12);
        // The sum is taken in size_t so that a large offset plus length cannot wrap past the
        // check.
        if (static_cast<size_t>(offset) + length > font.size()) throw platform::Exception("Font table out of range");
        tables.push_back({tag, {font.begin() + offset, font.begin() + offset + length}});
    }
    auto find = [&](uint32_t tag) {
        auto it = std::find_if(tables.begin(), tables.end(), [tag](const Table& t) { return t.tag == tag; });
        if (it == tables.end()) throw platform::Exception("Font has no required table");
        return it;
    };

    auto name = find(Tag("name"));
    const auto old = ReadNames(name->bytes);
    std::map<uint32_t, std::vector<uint8_t>> names;
    // Only these four records carry over unchanged; every other original name is dropped.
    for (uint32_t id : {kCopyright, kVersion, kLicence, kLicenceUrl})
        if (old.count(id)) names[id] = old.at(id);
    std::string postscript;
    for (char c : family)
        if (c != ' ') postscript += c;
    // E.g. family "My Font" gives the PostScript name "MyFont", and the unique id "My Font; "
    // followed by the version text when a version record exists.
    const std::string versionText = old.count(kVersion) ? Ascii(old.at(kVersion)) : "";
    names[kFamily] = Utf16(family);
    names[kSubfamily] = Utf16("Regular");
    names[kUniqueId] = Utf16(family + (versionText.empty() ? "" : "; " + versionText));
    names[kFullName] = Utf16(family);
    names[kPostScript] = Utf16(postscript);
    name->bytes = BuildNameTable(names);

    auto head = find(Tag("head"));
    if (head->bytes.size() < 12) throw platform::Exception("Font head table is truncated");
    // It must be zero while the head table's own checksum and the file's sum below are taken.
    Set32(head->bytes, 8, 0);  // checkSumAdjustment, computed last

    // The same table order as the original, each table on a 4-byte boundary.
    std::vector<uint8_t> out;
    const uint32_t n = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) power *= 2, ++log2;
    Put32(out, version);
    Put16(out, n);
    Put16(out, power * 16);
    Put16(out, log2);
    Put16(out, n * 16 - power * 16);
    // Table records are sorted by tag; the bodies follow in that order too.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    // Bodies start after the 12-byte header and 16 bytes per record. Each offset then grows by the
    // length rounded up to 4, e.g. 54 to 56, matching the zero padding written below.
    uint32_t offset = 12 + 16 * n;
    for (const Table& t : tables) {
        Put32(out, t.tag);
        Put32(out, Checksum(t.bytes.data(), t.bytes.size()));
        Put32(out, offset);
        Put32(out, static_cast<uint32_t>(t.bytes.size()));
        offset += (static_cast<uint32_t>(t.bytes.size()) + 3) & ~3u;
    }
    size_t headAt = 0;
    for (const Table& t : tables) {
        if (t.tag == Tag("head")) headAt = out.size();
        out.insert(out.end(), t.bytes.begin(), t.bytes.end());
        out.resize((out.size() + 3) & ~size_t{3}, 0);
    }
    // The adjustment is the format's constant minus the checksum of the whole file, taken while
    // this field is still zero.
    Set32(out, headAt + 8, 0xB1B0AFBAu - Checksum(out.data(), out.size()));
    return out;
}

}  // namespace assetgen
