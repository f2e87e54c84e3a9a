#include "platform/pictures_folder.h"

#include <cstdlib>
#include <exception>

#include "platform/files.h"
#include "platform/user_folders.h"

namespace platform {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
// A user-dirs file is a few lines; anything much larger is not one.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of one assignment: inside double quotes when it has them, a
// backslash taking the next character as it is.
std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

// "$HOME" or "${HOME}" at the start, followed by "/" or nothing, becomes
// home; other absolute paths stay; anything else is refused.
std::optional<std::string> ExpandHome(const std::string& path, const std::string& home) {
    for (std::string_view variable : {"$HOME", "${HOME}"}) {
        if (path.compare(0, variable.size(), variable) != 0) continue;
        const std::string rest = path.substr(variable.size());
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        if (home.empty()) return std::nullopt;
        return home + rest;
    }
    if (!path.empty() && path.front() == '/') return path;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = TrimSpaces(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        line = TrimSpaces(line.substr(kKey.size()));
        if (line.empty() || line.front() != '=') continue;
        found = ExpandHome(Unquote(TrimSpaces(line.substr(1))), home);
    }
    // "$HOME/" names the home folder itself.
    while (found && found->size() > 1 && found->back() == '/') found->pop_back();
    return found;
}

std::string PicturesFolder() {
    const std::string home = HomeFolder();
    const std::string file = ConfigFolder() + "/user-dirs.dirs";
    try {
        if (FileExists(file)) {
            const std::vector<uint8_t> bytes = ReadFileBytes(file);
            if (bytes.size() <= kMaxUserDirsBytes) {
                const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                if (auto folder = PicturesDirFromUserDirs(text, home); folder && DirectoryExists(*folder))
                    return *folder;
            }
        }
    } catch (const std::exception&) {
        // An unreadable file names no folder.
    }
    return home;
}

}  // namespace platform
