#pragma once
// The blend-routine library: a shared module with the innermost loops of
// blending, tinting, inverting and brightness change. It is optional: the
// pixel operations test each entry on every call and use their own scalar
// loops where it is missing. Called from the main thread only.
#include <cstdint>
#include <string>

// The entry points, by their exported names. Skips are the bytes from the
// end of one row's span to the start of the next; counts, groups and rows
// are at least 1. Group routines work on 8-byte groups (AlphaSimpleMMX,
// InvertMMX, AdditionPlusMMX, AdditionMinusMMX) or 8-pixel groups (the rest).
using TiAlphaSimpleProc = void (*)(const uint8_t* src, uint8_t* dst, int32_t srcSkip, int32_t dstSkip, int32_t count,
                                   int32_t rows, uint8_t alpha);
using TiAlphaMaskProc = void (*)(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                 int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows);
using TiAlphaShiftProc = void (*)(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int32_t srcSkip,
                                  int32_t dstSkip, int32_t maskSkip, int32_t groups, int32_t rows, uint8_t alpha);
using TiWatermarkProc = void (*)(const uint8_t* mask, uint8_t* dst, int32_t maskSkip, int32_t dstSkip,
                                 int32_t groups, int32_t rows, uint8_t red, uint8_t green, uint8_t blue);
using TiInvertProc = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows);
using TiAdditionProc = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t value);
using TiAdditionRGBProc = void (*)(uint8_t* dst, int32_t dstSkip, int32_t groups, int32_t rows, uint8_t plusRed,
                                   uint8_t plusGreen, uint8_t plusBlue, uint8_t minusRed, uint8_t minusGreen,
                                   uint8_t minusBlue);

// The process-wide entry table: the library handle and the ten entries the
// pixel operations look up, in lookup order. All null when unloaded.
struct TiBlendEntries {
    void* Handle = nullptr;
    TiAlphaSimpleProc AlphaSimple = nullptr;
    TiAlphaSimpleProc AlphaSimpleMMX = nullptr;  // its count is 8-byte groups
    TiWatermarkProc WatermarkMMX = nullptr;
    TiAlphaMaskProc AlphaMMX = nullptr;
    TiAlphaShiftProc AlphaPlusMMX = nullptr;
    TiAlphaShiftProc AlphaMinusMMX = nullptr;
    TiInvertProc InvertMMX = nullptr;
    TiAdditionProc AdditionPlusMMX = nullptr;
    TiAdditionProc AdditionMinusMMX = nullptr;
    TiAdditionRGBProc AdditionRGBMMX = nullptr;
};

const TiBlendEntries& BlendEntries();

// Loads the library file and resolves the entries in table order, raising
// platform::Exception at the first failure ("Can't find DLL.", "Can't find
// AlphaSimple.", ...). Entries resolved before a failure stay. Without the
// packed-integer extension (HasMMX) only AlphaSimple is taken. A library
// loaded before is released first. When the environment variable
// KALMIRA_BLENDLIB is "off" nothing is loaded and "Can't find DLL." is
// raised, so that the scalar loops can be run on purpose.
void LoadBlendLibrary(const std::string& path);
// The same with the processor test given (the plain form passes HasMMX).
void LoadBlendLibrary(const std::string& path, bool hasMmx);

// Frees the library and clears the table; nothing when not loaded.
void ReleaseBlendLibrary();

// Loads the library the program carries (the resource "DATA2") from a sealed
// memory file, which nobody can change between writing and loading; where
// the system has none, from a new file "data2.i" in directory (a private
// folder) that is removed right after loading. Raises like LoadBlendLibrary,
// and "Can't find DLL." when the program carries no library.
void InstallBlendLibrary(const std::string& directory);
