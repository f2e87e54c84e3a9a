#pragma once
// WAVE data: the format of a RIFF "WAVE" file and its sample bytes, checked
// so that a damaged or hostile file is refused instead of read past its end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/exception.h"

enum class TiWaveEncoding { UnsignedInt8, SignedInt16, SignedInt32, Float32 };

struct TiWaveFormat {
    TiWaveEncoding encoding = TiWaveEncoding::SignedInt16;
    int channels = 0;
    int sample_rate = 0;
    int block_align = 0;  // bytes of one frame, all channels
};

struct TiWave {
    TiWaveFormat format;
    // Whole frames only; little-endian as the file stores them.
    std::vector<uint8_t> samples;
};

class TiWaveError : public platform::Exception {
public:
    using Exception::Exception;
};

// Accepts PCM of 8, 16 or 32 bits and 32-bit floats (also in the extensible
// format), 1 to 8 channels at 1000 to 192000 frames a second. A data chunk
// that claims more than the file holds is cut to what is there. Anything
// else raises TiWaveError.
TiWave ParseWave(std::span<const uint8_t> bytes);
