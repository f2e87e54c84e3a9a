#include "platform/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/exception.h"

namespace platform {

namespace {

std::string ConfigRoot() {
    // Relative values are to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && home[0]) return std::string(home) + "/.config";
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return std::string(user->pw_dir) + "/.config";
    throw Exception("No home directory for the settings store");
}

std::string ErrorText() { return std::strerror(errno); }

// Creates every missing directory of path (mode 0700 for new ones).
void MakeDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            throw FileOpenError("Cannot create the settings directory '" + prefix + "': " + ErrorText());
        }
        if (slash == std::string::npos) return;
    }
}

// Reads the whole file into text; false when it does not exist.
bool ReadWholeFile(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        throw FileOpenError("Cannot read the settings file '" + path + "': " + ErrorText());
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const std::string reason = ErrorText();
            ::close(fd);
            throw FileOpenError("Cannot read the settings file '" + path + "': " + reason);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The line's data when it holds the value name, else false.
bool LineValue(const std::string& line, std::string_view name, std::string* data) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || std::string_view(line).substr(0, equals) != name) return false;
    if (data) *data = line.substr(equals + 1);
    return true;
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw StreamError(ErrorText());
        done += static_cast<size_t>(put);
    }
}

// Writes a temporary file beside path and renames it over path, so that
// readers see either the old or the new file, never a part.
void ReplaceFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throw FileOpenError("Cannot write the settings file '" + path + "': " + ErrorText());
    bool open = true;
    try {
        WriteAll(fd, text);
        if (::fsync(fd) != 0) throw StreamError(ErrorText());
        open = false;
        if (::close(fd) != 0) throw StreamError(ErrorText());
        if (::rename(temporary.c_str(), path.c_str()) != 0) throw StreamError(ErrorText());
    } catch (const Exception& error) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        throw StreamError("Cannot write the settings file '" + path + "': " + error.what());
    }
    // Make the rename itself durable; the file is complete either way.
    const std::string dir = path.substr(0, path.rfind('/'));
    if (const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
}

}  // namespace

std::string SettingsKey::FileOfKey(std::string_view key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('\\', start);
        if (end == std::string_view::npos) end = key.size();
        if (end > start) parts.emplace_back(key.substr(start, end - start));
        start = end + 1;
    }
    if (!parts.empty() && parts.front() == "Software") parts.erase(parts.begin());
    if (parts.empty()) throw Exception("Settings key without a name: '" + std::string(key) + "'");
    std::string file = ConfigRoot();
    for (const std::string& part : parts) file += "/" + part;
    return file + ".ini";
}

SettingsKey::SettingsKey(std::string_view key, bool create) : file_(FileOfKey(key)) {
    if (!create || Exists()) return;
    MakeDirectories(file_.substr(0, file_.rfind('/')));
    ReplaceFile(file_, {});
}

bool SettingsKey::Exists() const {
    struct stat st {};
    return ::stat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SettingsKey::ValueExists(std::string_view name) const {
    std::string text;
    if (!ReadWholeFile(file_, text)) return false;
    for (const std::string& line : SplitLines(text)) {
        if (LineValue(line, name, nullptr)) return true;
    }
    return false;
}

std::string SettingsKey::ReadString(std::string_view name) const {
    std::string text;
    if (!ReadWholeFile(file_, text)) return {};
    std::string data;
    for (const std::string& line : SplitLines(text)) {
        if (LineValue(line, name, &data)) return data;
    }
    return {};
}

void SettingsKey::WriteString(std::string_view name, std::string_view data) {
    const auto breaks_line = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (name.empty() || name.find('=') != std::string_view::npos || breaks_line(name) || breaks_line(data)) {
        throw Exception("Settings value that a line cannot hold: '" + std::string(name) + "'");
    }
    std::string text;
    if (!ReadWholeFile(file_, text)) MakeDirectories(file_.substr(0, file_.rfind('/')));
    std::vector<std::string> lines = SplitLines(text);
    const std::string line = std::string(name) + "=" + std::string(data);
    bool replaced = false;
    for (std::string& existing : lines) {
        if (LineValue(existing, name, nullptr)) {
            existing = line;
            replaced = true;
            break;
        }
    }
    if (!replaced) lines.push_back(line);
    std::string output;
    for (const std::string& l : lines) output += l + "\n";
    ReplaceFile(file_, output);
}

}  // namespace platform
