#include "platform/settings_text.h"

namespace platform::settings_text {

namespace {

// One line of the text: what it says, and the break that ends it ("\n",
// "\r\n", or nothing at the end of the text; a lone "\r" there counts as a
// break too, as readers of CR LF files take it).
struct Line {
    size_t start;
    std::string_view content;
    std::string_view ending;
};

// The line that starts at start (which is before the end of the text).
Line LineAt(std::string_view text, size_t start) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return {start, text.substr(start, end - start), text.substr(end, next - end)};
}

bool HoldsValue(std::string_view content, std::string_view name) {
    return content.size() > name.size() && content[name.size()] == '=' && content.substr(0, name.size()) == name;
}

std::optional<Line> FindLine(std::string_view text, std::string_view name) {
    for (size_t start = 0; start < text.size();) {
        const Line line = LineAt(text, start);
        if (HoldsValue(line.content, name)) return line;
        start += line.content.size() + line.ending.size();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view name) {
    const std::optional<Line> line = FindLine(text, name);
    if (!line) return std::nullopt;
    return std::string(line->content.substr(name.size() + 1));
}

std::string WithValue(std::string_view text, std::string_view name, std::string_view data) {
    std::string value = std::string(name) + "=" + std::string(data);
    if (const std::optional<Line> line = FindLine(text, name)) {
        const size_t after = line->start + line->content.size();
        return std::string(text.substr(0, line->start)) + value + std::string(text.substr(after));
    }
    // A file written by hand with CR LF breaks gets its new line the same way.
    const size_t last_break = text.rfind('\n');
    const std::string_view ending =
        last_break != std::string_view::npos && last_break > 0 && text[last_break - 1] == '\r' ? "\r\n" : "\n";
    std::string result(text);
    if (!result.empty() && result.back() != '\n') result += result.back() == '\r' ? "\n" : ending;
    return result + value + std::string(ending);
}

bool Storable(std::string_view name, std::string_view data) {
    const auto breaks_line = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    return !name.empty() && name.find('=') == std::string_view::npos && !breaks_line(name) && !breaks_line(data);
}

}  // namespace platform::settings_text
