#pragma once
// PNG encoding of a 24-bit bitmap through libpng: 8-bit RGB, the bitmap's
// top row first, with text chunks of Latin-1 keywords and texts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/exception.h"

class TiBitmap24;

// A picture could not be encoded (libpng refused it or a text).
class TiEncodeError : public platform::Exception {
public:
    using Exception::Exception;
};

// A tEXt chunk: keyword (1 to 79 printable Latin-1 characters) and text.
using TiPngText = std::pair<std::string, std::string>;

std::vector<uint8_t> EncodePng(const TiBitmap24& bitmap, const std::vector<TiPngText>& texts = {});
