#include "pixel/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::align_val_t kPixelAlignment{64};
constexpr size_t kHugePage = size_t{2} << 20;
// A last part of a huge page or more is rounded up to a whole one (wasting
// less than it holds); a smaller one stays on ordinary pages.
constexpr size_t kRoundedUpFrom = kHugePage / 2;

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

bool OnHugePages(size_t bytes) { return !kHeapOnly && bytes >= kRoundedUpFrom; }

// How much is mapped for the pixels: whole pages.
size_t MappedLength(size_t bytes) {
    static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t whole = bytes / kHugePage * kHugePage;
    const size_t rest = bytes - whole;
    if (rest >= kRoundedUpFrom) return whole + kHugePage;
    return whole + (rest + page - 1) / page * page;
}

// A mapping that starts on a huge page boundary (the kernel backs only
// aligned huge pages): one huge page more is mapped and the ends beyond the
// aligned part are given back.
uint8_t* MapHugePages(size_t length) {
    void* area = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(area);
    const size_t head = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    if (head != 0) munmap(start, head);
    munmap(start + head + length, kHugePage - head);
    uint8_t* pixels = start + head;
    // Only advice: without huge pages the memory is ordinary pages.
    madvise(pixels, length, MADV_HUGEPAGE);
    return pixels;
}

}  // namespace

uint8_t* AllocatePixels(size_t bytes) {
    if (OnHugePages(bytes)) return MapHugePages(MappedLength(bytes));
    return static_cast<uint8_t*>(::operator new[](bytes, kPixelAlignment));
}

void FreePixels(uint8_t* pixels, size_t bytes) {
    if (!pixels) return;
    if (OnHugePages(bytes)) {
        munmap(pixels, MappedLength(bytes));
    } else {
        ::operator delete[](pixels, kPixelAlignment);
    }
}
