#pragma once
// The error type of the whole system: every failure is an exception that
// carries a message for the user.
#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Reading or writing a stream fell short of the bytes asked for.
class StreamError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened or created.
class FileOpenError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
