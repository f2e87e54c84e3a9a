/*
 * Claims a fresh name by exclusive creation of the plain name and then of numbered ones, and
 * writes the bytes into the first name claimed. Any write or close failure removes that file and
 * raises NewFileError with the error number.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Far more than anyone saves in one second; past it something else is wrong.
constexpr int kMaxNumber = 999;

std::string ErrorText(int error) { return std::strerror(error); }

// Writes everything or gives the error number.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write of zero bytes would loop forever, so it becomes EIO.
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::string WriteNewFile(std::string_view folder, std::string_view stem, std::string_view extension,
                         std::span<const uint8_t> bytes) {
    std::string base(folder);
    if (!base.empty() && base.back() != '/') base += '/';
    base += stem;
    for (int number = 1; number <= kMaxNumber; ++number) {
        const std::string path =
            base + (number == 1 ? std::string() : " (" + std::to_string(number) + ")") + std::string(extension);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // With O_CREAT and O_EXCL, EEXIST comes back when anything, a link too, has the name;
            // then the next number is tried.
            if (errno == EEXIST) continue;
            const int error = errno;
            throw NewFileError("Cannot create file \"" + path + "\". " + ErrorText(error), error);
        }
        int error = WriteAll(fd, bytes);
        // A close error counts only when writing succeeded, so the first error is kept.
        if (::close(fd) != 0 && error == 0) error = errno;
        if (error != 0) {
            ::unlink(path.c_str());
            throw NewFileError("Cannot write file \"" + path + "\". " + ErrorText(error), error);
        }
        return path;
    }
    throw NewFileError("Cannot create file \"" + base + std::string(extension) + "\": every numbered name is taken",
                       EEXIST);
}

}  // namespace platform
