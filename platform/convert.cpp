/*
 * Parses a whole text as a signed 32-bit decimal, stripping one leading '+' itself because
 * std::from_chars accepts only '-'.
 */
#include "platform/convert.h"

#include <charconv>

namespace platform {

int32_t StrToInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Also refuses "+-5", which from_chars would otherwise read as -5 once the '+' is gone.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        (digits.front() == '-' && text.front() == '+'))
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

}  // namespace platform
