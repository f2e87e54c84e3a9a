/*
 * Converts between code page 1250 and Unicode or UTF-8, and changes or ignores case in that code
 * page. The case tables are built at compile time into kCase; a byte's code point comes straight
 * from kHigh, and the reverse direction searches kHigh for a match.
 */
#include "platform/codepage.h"

#include <array>

namespace platform {

namespace {

// Code points of the bytes 0x80..0xFF of code page 1250.
constexpr char32_t kHigh[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};

// Upper/lower pairs of the code page: ASCII, the scattered letters of the
// 0x8A..0xBF range and the block 0xC0..0xDE (except the multiplication sign).
constexpr CaseTables MakeCaseTables() {
    CaseTables t;
    // Start from identity so bytes with no case partner, digits and punctuation included, map to
    // themselves.
    for (int i = 0; i < 256; ++i) t.lower[i] = t.upper[i] = static_cast<unsigned char>(i);
    auto pair = [&t](int up, int low) {
        t.lower[up] = static_cast<unsigned char>(low);
        // Both directions at once: pair(0xC0, 0xE0) makes lower[0xC0] 0xE0 and upper[0xE0] 0xC0.
        t.upper[low] = static_cast<unsigned char>(up);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    pair(0x8A, 0x9A); pair(0x8C, 0x9C); pair(0x8D, 0x9D); pair(0x8E, 0x9E); pair(0x8F, 0x9F);
    pair(0xA3, 0xB3); pair(0xA5, 0xB9); pair(0xAA, 0xBA); pair(0xAF, 0xBF); pair(0xBC, 0xBE);
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) pair(c, c + 32);
    }
    return t;
}

constexpr CaseTables kCase = MakeCaseTables();

void AppendUtf8(std::string& out, char32_t cp) {
    // One, two or three bytes by range; for 0xE9 the two bytes are 0xC3 (0xC0 | 0x3) and 0xA9
    // (0x80 | 0x29).
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

unsigned char LowerCp1250(unsigned char c) { return kCase.lower[c]; }
unsigned char UpperCp1250(unsigned char c) { return kCase.upper[c]; }

std::string LowerCp1250(std::string_view s) {
    std::string r(s);
    // Byte by byte through the table, so the length never changes.
    for (char& c : r) c = static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);
    return r;
}

std::string UpperCp1250(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]);
    return r;
}

int CompareTextCp1250(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = kCase.lower[static_cast<unsigned char>(a[i])];
        const int y = kCase.lower[static_cast<unsigned char>(b[i])];
        // Difference of the lowered bytes: abc against ABD gives 'c' - 'd', so -1.
        if (x != y) return x - y;
    }
    // Equal prefixes: the shorter string sorts first, so ab against abc gives -1.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A..Z are folded; bytes from 0x80 up compare exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Bytes below 0x80 are their own code point.
char32_t Cp1250ToUnicode(unsigned char c) { return c < 0x80 ? c : kHigh[c - 0x80]; }

std::string Cp1250ToUtf8(std::string_view text) {
    std::string out;
    // Each byte gives at least one UTF-8 byte, so the input size is a lower bound.
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1250(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        size_t len;
        // Length and payload bits come from the lead byte's high bits.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else { cp = c & 0x07; len = 4; }
        // A sequence cut off by the end of the text yields one '?' and ends the conversion.
        if (i + len > utf8.size()) { out += '?'; break; }
        // Six bits per following byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        if (cp < 0x80) { out += static_cast<char>(cp); continue; }
        // Linear search of the 128 high entries; a code point the code page lacks becomes '?'.
        // 0xE9 is found at index 0x69 and becomes byte 0xE9.
        char mapped = '?';
        for (int k = 0; k < 128; ++k) {
            if (kHigh[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
        }
        out += mapped;
    }
    return out;
}

}  // namespace platform
