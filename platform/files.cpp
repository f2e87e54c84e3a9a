/*
 * Maps framework paths, written with backslashes and in any letter case, onto this file system and
 * wraps the POSIX calls for files and directories. ResolvePath first tries the path as written and
 * only then walks it component by component, using ListDirectory and a code page 1250
 * case-insensitive comparison to find the entry that exists. FileExists and DirectoryExists
 * resolve before they test, while the creating and deleting calls take their path as given.
 * Whole-file reads and writes go through FileStream, so its FileOpenError and StreamError reach
 * the caller.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/stream.h"

namespace platform {

namespace {

// True for any kind of entry, directories included; stat follows symlinks, so a dangling link
// counts as missing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name ignoring case, or empty.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    // An empty directory means the current folder. ListDirectory returns names sorted by bytes, so
    // when two entries differ only in case, the first in that order wins.
    for (const std::string& entry : ListDirectory(dir.empty() ? "." : dir)) {
        if (CompareTextCp1250(entry, name) == 0) return entry;
    }
    return {};
}

}  // namespace

std::string ResolvePath(std::string_view path) {
    std::string mapped(path);
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    // The quick path: an existing or empty path needs no lookup.
    if (mapped.empty() || Exists(mapped)) return mapped;

    // Walk the components, keeping each one that exists as written and
    // looking the others up without case.
    std::string resolved = mapped[0] == '/' ? "/" : "";
    // Example: "Data\Fonts\a.ttf" with "data/fonts/A.ttf" on disk. Neither "Data" nor "Fonts" nor
    // "a.ttf" exists as written, so each is replaced by the entry found, giving
    // "data/fonts/A.ttf".
    size_t start = mapped[0] == '/' ? 1 : 0;
    // The "<=" lets the text after the last slash be handled as the final component.
    while (start <= mapped.size()) {
        size_t end = mapped.find('/', start);
        if (end == std::string::npos) end = mapped.size();
        const std::string part = mapped.substr(start, end - start);
        // Empty components, from "//" or a trailing slash, add nothing, so doubled separators
        // collapse.
        if (!part.empty()) {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                const std::string found = FindIgnoringCase(resolved, part);
                // One component found in no case gives up on the whole path, not just the rest of
                // it.
                if (found.empty()) return mapped;
                candidate = resolved + found;
            }
            resolved = candidate;
            if (end < mapped.size()) resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

bool FileExists(std::string_view path) {
    struct stat st {};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExeFileName() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink does not terminate the text, so the length it returns bounds the string; a failure
    // gives an empty name.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string ExtractFileDir(std::string_view path) {
    const size_t cut = path.find_last_of("/\\");
    // "/x" gives "" because the cut falls at position 0, and a name without a separator also gives
    // "".
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string TempPath() {
    // A TMPDIR naming a missing or unwritable folder must not stop the
    // program: /tmp serves then. A relative one would change meaning with
    // the working folder.
    const char* dir = std::getenv("TMPDIR");
    struct stat st {};
    // TMPDIR is used only when it is absolute, is a directory, and may be written and entered.
    const bool usable = dir && dir[0] == '/' && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir, W_OK | X_OK) == 0;
    std::string path = usable ? dir : "/tmp";
    // The trailing "/" lets callers append a file name directly.
    if (path.back() != '/') path += '/';
    return path;
}

bool CreateDirectoryExclusive(std::string_view path, unsigned mode) {
    // mkdir fails with EEXIST for anything already there, symlinks included.
    return ::mkdir(std::string(path).c_str(), static_cast<mode_t>(mode)) == 0;
}

std::vector<std::string> ListDirectory(std::string_view path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(std::string(path).c_str());
    // A directory that cannot be opened lists as empty rather than failing.
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool DeleteFile(std::string_view path) { return ::unlink(std::string(path).c_str()) == 0; }

bool RemoveDirectory(std::string_view path) { return ::rmdir(std::string(path).c_str()) == 0; }

// lstat rather than stat, so a symlink is unlinked itself and its target is never entered; an
// already missing path counts as removed.
bool RemoveDirectoryTree(std::string_view path) {
    const std::string dir(path);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return DeleteFile(dir);
    // The children's results are not checked; the final rmdir decides, and it fails when anything
    // below was left.
    for (const std::string& name : ListDirectory(dir)) RemoveDirectoryTree(dir + "/" + name);
    return RemoveDirectory(dir);
}

void WriteFileBytes(std::string_view path, std::span<const uint8_t> bytes) {
    FileStream file(std::string(path), FileStream::Mode::Create);
    file.WriteBuffer(bytes.data(), bytes.size());
}

std::vector<uint8_t> ReadFileBytes(std::string_view path) {
    FileStream file(std::string(path), FileStream::Mode::Read);
    return file.ReadAll();
}

}  // namespace platform
