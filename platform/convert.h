#pragma once
// Number conversions of texts as stored in declarations and data files.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace platform {

class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// A decimal integer with an optional sign; anything else (an empty text,
// blanks, other characters, a value outside int32) raises ConvertError
// "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);

}  // namespace platform
