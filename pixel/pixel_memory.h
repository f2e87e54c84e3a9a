#pragma once
// Where the pixels of bitmaps live. A fresh page of memory costs a fault on
// its first touch, and filling a new full-size picture is mostly those
// faults; large pictures (1 MB and more) therefore lie on huge pages where
// the system offers them (one fault per 2 MB instead of one per 4 KB); only a
// last part of less than half a huge page stays on ordinary pages, so that
// rounding up never wastes more than the picture holds. Smaller ones, and
// every picture of a sanitizer build (whose checks watch the heap), come from
// the heap, aligned for wide vector loads and stores.
#include <cstddef>
#include <cstdint>

// Memory for bytes pixel bytes, not cleared; raises std::bad_alloc.
uint8_t* AllocatePixels(size_t bytes);
// Gives back what AllocatePixels(bytes) returned.
void FreePixels(uint8_t* pixels, size_t bytes);

// Deleter of pixels held in a std::unique_ptr<uint8_t[]>: knows how much
// memory they were given.
struct PixelsDelete {
    size_t bytes = 0;
    void operator()(uint8_t* pixels) const { FreePixels(pixels, bytes); }
};
