#include "platform/settings.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/exception.h"
#include "platform/settings_text.h"
#include "platform/user_folders.h"

namespace platform {

namespace {

std::string ConfigRoot() {
    std::string root = ConfigFolder();
    if (root.empty()) throw Exception("No home directory for the settings store");
    return root;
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

// Reads the whole file; nothing when it does not exist. A file that is not
// a plain file (a pipe would block for ever) or that is larger than the
// store takes raises: it is neither read nor, through Update, rewritten.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileOpenError("Cannot read the settings file '" + path + "': " + ErrorText());
    }
    const auto fail = [&](const std::string& reason) {
        ::close(fd);
        throw FileOpenError("Cannot read the settings file '" + path + "': " + reason);
    };
    const auto too_large = [] { return "it is larger than " + std::to_string(SettingsKey::kMaxFileSize) + " bytes"; };
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(ErrorText());
    if (!S_ISREG(st.st_mode)) fail("it is not a plain file");
    if (static_cast<uint64_t>(st.st_size) > SettingsKey::kMaxFileSize) fail(too_large());
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(ErrorText());
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > SettingsKey::kMaxFileSize) fail(too_large());  // it grew while read
    }
    ::close(fd);
    return text;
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
        // The new file keeps the permissions the user gave the old one.
        if (struct stat old {}; ::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
            throw StreamError(ErrorText());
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

// Holds the advisory lock of a settings file (on the file beside it named
// after it with ".lock"; the file itself is replaced by every write, so it
// cannot carry the lock). The lock file stays: removing it would let two
// writers lock two different files.
class FileLock {
public:
    explicit FileLock(const std::string& path) : path_(path + ".lock") {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) throw FileOpenError("Cannot lock the settings file '" + path_ + "': " + ErrorText());
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const std::string reason = ErrorText();
            ::close(fd_);
            throw FileOpenError("Cannot lock the settings file '" + path_ + "': " + reason);
        }
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    std::string path_;
    int fd_;
};

// The file that a write of path replaces: path itself, or, when path is a
// symbolic link, the file at the end of its chain of links (which may not
// exist yet), so that the links stay.
std::string LinkTarget(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string file = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        std::string target(static_cast<size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size()) {
            throw FileOpenError("Cannot follow the settings file link '" + file + "': " + ErrorText());
        }
        target.resize(static_cast<size_t>(length));
        file = target.starts_with('/') ? target : file.substr(0, file.rfind('/') + 1) + target;
    }
    throw FileOpenError("Cannot follow the settings file link '" + path + "': too many links");
}

void CheckStorable(std::string_view name, std::string_view data) {
    if (!settings_text::Storable(name, data)) {
        throw Exception("Settings value that a line cannot hold: '" + std::string(name) + "'");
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
    Update([](const std::optional<std::string>& text) { return text ? std::nullopt : std::optional<std::string>(""); });
}

bool SettingsKey::Exists() const {
    struct stat st {};
    return ::stat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SettingsKey::ValueExists(std::string_view name) const {
    const std::optional<std::string> text = ReadWholeFile(file_);
    return text && settings_text::FindValue(*text, name);
}

std::string SettingsKey::ReadString(std::string_view name) const {
    const std::optional<std::string> text = ReadWholeFile(file_);
    if (!text) return {};
    return settings_text::FindValue(*text, name).value_or("");
}

void SettingsKey::WriteString(std::string_view name, std::string_view data) {
    CheckStorable(name, data);
    Update([&](const std::optional<std::string>& text) {
        return std::optional(settings_text::WithValue(text.value_or(""), name, data));
    });
}

std::optional<size_t> SettingsKey::WriteFirstFree(const std::vector<std::string>& names, std::string_view data) {
    for (const std::string& name : names) CheckStorable(name, data);
    std::optional<size_t> chosen;
    Update([&](const std::optional<std::string>& text) -> std::optional<std::string> {
        const std::string current = text.value_or("");
        for (size_t i = 0; i < names.size(); ++i) {
            if (!settings_text::FindValue(current, names[i]).value_or("").empty()) continue;
            chosen = i;
            return settings_text::WithValue(current, names[i], data);
        }
        return std::nullopt;
    });
    return chosen;
}

void SettingsKey::Update(const std::function<std::optional<std::string>(const std::optional<std::string>&)>& change) {
    MakeDirectories(file_.substr(0, file_.rfind('/')));
    const FileLock lock(file_);
    const std::string target = LinkTarget(file_);
    const std::optional<std::string> text = change(ReadWholeFile(target));
    if (!text) return;
    if (text->size() > kMaxFileSize) {
        throw StreamError("Cannot write the settings file '" + target + "': it would be larger than " +
                          std::to_string(kMaxFileSize) + " bytes");
    }
    ReplaceFile(target, *text);
}

}  // namespace platform
