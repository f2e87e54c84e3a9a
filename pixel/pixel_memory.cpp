#include "pixel/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::align_val_t kPixelAlignment{64};
constexpr size_t kHugePage = size_t{2} << 20;
// From here the rounding up to whole huge pages wastes less than the
// picture holds.
constexpr size_t kHugeFrom = size_t{1} << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif

bool OnHugePages(size_t bytes) { return !kHeapOnly && bytes >= kHugeFrom; }

size_t HugeLength(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// A mapping of whole huge pages that starts on a huge page boundary (the
// kernel backs only aligned ones with huge pages): one huge page more is
// mapped and the ends beyond the aligned part are given back.
uint8_t* MapHugePages(size_t length) {
    void* area = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(area);
    const size_t head = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    if (head != 0) munmap(start, head);
    if (head != kHugePage) munmap(start + head + length, kHugePage - head);
    uint8_t* pixels = start + head;
    // Only advice: without huge pages the memory is ordinary pages.
    madvise(pixels, length, MADV_HUGEPAGE);
    return pixels;
}

}  // namespace

uint8_t* AllocatePixels(size_t bytes) {
    if (OnHugePages(bytes)) return MapHugePages(HugeLength(bytes));
    return static_cast<uint8_t*>(::operator new[](bytes, kPixelAlignment));
}

void FreePixels(uint8_t* pixels, size_t bytes) {
    if (!pixels) return;
    if (OnHugePages(bytes)) {
        munmap(pixels, HugeLength(bytes));
    } else {
        ::operator delete[](pixels, kPixelAlignment);
    }
}
