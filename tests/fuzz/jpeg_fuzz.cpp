// Feeds arbitrary bytes to the JPEG decoder, into a colour and a grey
// bitmap: decoding either works or raises TiDecodeError, and a decoded
// picture never exceeds the side limit.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    picture_fuzz::DecodeIntoBothDepths(data, size, "fuzz.jpg");
    return 0;
}
