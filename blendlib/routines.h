#pragma once
// The group routines of the blend library, one table per instruction set.
// Every table gives the same bytes; they differ only in speed. The exported
// entry points (exports.cpp) forward to the table chosen when the library
// is loaded (routine_path.cpp).
#include <cstdint>

namespace blendlib {

using AlphaSimpleGroupsFn = void (*)(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip,
                                     int32_t groups, int32_t rows, uint8_t alpha);
using AlphaGroupsFn = void (*)(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                               int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows);
using AlphaShiftGroupsFn = void (*)(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                    int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows,
                                    uint8_t alpha);
using WatermarkGroupsFn = void (*)(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip,
                                   int32_t groups, int32_t rows, uint8_t red, uint8_t green, uint8_t blue);
using InvertGroupsFn = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows);
using AdditionGroupsFn = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value);
using AdditionRgbGroupsFn = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows,
                                     uint8_t plusRed, uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed,
                                     uint8_t minusGreen, uint8_t minusBlue);

struct RoutineSet {
    const char* name;
    AlphaSimpleGroupsFn alphaSimple;  // 8-byte groups
    AlphaGroupsFn alpha;              // 8-pixel groups from here on, except where noted
    AlphaShiftGroupsFn alphaPlus;
    AlphaShiftGroupsFn alphaMinus;
    WatermarkGroupsFn watermark;
    InvertGroupsFn invert;              // 8-byte groups
    AdditionGroupsFn additionPlus;      // 8-byte groups
    AdditionGroupsFn additionMinus;     // 8-byte groups
    AdditionRgbGroupsFn additionRgb;
};

// Plain C++; the only table on processors other than x86.
extern const RoutineSet kGenericRoutines;
#if defined(__SSE2__)
extern const RoutineSet kSse2Routines;  // the x86-64 baseline
extern const RoutineSet kAvx2Routines;  // only where the processor has AVX2
extern const RoutineSet kAvx512Routines;  // only with AVX-512 BW and VBMI; masked routines of its own
#endif

// The table the exported entry points use, and the switch the test hook
// uses to choose another.
const RoutineSet& ActiveRoutines();
void UseRoutines(const RoutineSet& routines);

bool ProcessorHasAvx2();
bool ProcessorHasAvx512();

}  // namespace blendlib
