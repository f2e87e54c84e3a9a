// Feeds arbitrary bytes to the settings text as a hand-edited file and sets
// one value: the value reads back, every other line survives byte for byte
// (a last line without a break only gains one), and every other value reads
// as before. The first byte picks the value and its data.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_text.h"

namespace {

// The lines of text with their breaks, split only at "\n".
std::vector<std::string_view> RawLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// What a line says without its break ("\n", "\r\n", or a "\r" at the end).
std::string_view Content(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"Kompozycja_1", "Kompozycja_2", "Kompozycja_3", "Kompozycja_4", "K", "x y"};
    const std::string name = kNames[bytes[0] % 6];
    const std::string data = bytes[0] & 0x80 ? "" : "#A0947C,#BFA688,=" + std::to_string(bytes[0]);
    const std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);

    const std::string written = platform::settings_text::WithValue(text, name, data);
    Check(platform::settings_text::FindValue(written, name) == data);

    const std::vector<std::string_view> before = RawLines(text);
    const std::vector<std::string_view> after = RawLines(written);
    const std::string value_line = name + "=" + data;
    if (platform::settings_text::FindValue(text, name)) {
        // One line changed in place, keeping its own break.
        Check(after.size() == before.size());
        bool changed = false;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            Check(!changed);
            changed = true;
            Check(Content(before[i]).starts_with(name + "="));
            Check(Content(after[i]) == value_line);
            Check(before[i].substr(Content(before[i]).size()) == after[i].substr(value_line.size()));
        }
    } else {
        // One line added at the end; the old last line may only gain a break.
        Check(after.size() == before.size() + 1);
        for (size_t i = 0; i + 1 < before.size(); ++i) Check(before[i] == after[i]);
        if (!before.empty()) {
            Check(after[before.size() - 1].starts_with(before.back()));
            Check(after[before.size() - 1].ends_with('\n'));
            Check(after[before.size() - 1].size() <= before.back().size() + 2);
        }
        Check(Content(after.back()) == value_line && after.back().ends_with('\n'));
    }

    // Every other value reads as it did.
    for (const std::string_view line : before) {
        const std::string_view content = Content(line);
        const size_t equals = content.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        const std::string other(content.substr(0, equals));
        if (other == name) continue;
        Check(platform::settings_text::FindValue(written, other) == platform::settings_text::FindValue(text, other));
    }
    return 0;
}
