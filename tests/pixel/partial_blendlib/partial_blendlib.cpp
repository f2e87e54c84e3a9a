// A blend library that stops after AlphaMMX: the loader must report the
// first entry it lacks ("AlphaPlusMMX") and keep the ones it found. The
// routines are never called.
#include <cstdint>

extern "C" {
void AlphaSimple(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t) {}
void AlphaSimpleMMX(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t) {}
void WatermarkMMX(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}
void AlphaMMX(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
}
