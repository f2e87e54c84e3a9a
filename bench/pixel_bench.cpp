// Speed of the pixel engine's inner loops on 800 x 600 24-bit pictures,
// against references measured in the same run: memcpy and memset of the
// same bytes, the scalar loops, and pixman's OVER compositing. After the
// runs each goal is printed as a ratio with its limit; the exit status is 1
// when a goal is missed (scripts/bench-ratios.sh runs it with repetitions).
#include <dlfcn.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_times.h"
#include "pixel/bitmap.h"
#include "pixel/blend_library.h"
#include "pixel/pixel_chrome.h"
#include "platform/exception.h"

namespace {

// Each 24-bit picture holds 800 x 600 pixels at three bytes each, and memcpy and memset move this
// same byte count, so every ratio against them compares equal amounts of data.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kBytes = size_t{kWidth} * kHeight * 3;  // 1,440,000

// A fixed seed makes every run fill the same bytes; each Mersenne Twister output keeps only its
// low byte. The callers pass different seeds, so the source, destination and masks never match one
// another.
void FillRandom(uint8_t* p, size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(rng());
}

// Fills the bitmap's whole pixel store, ImageSize bytes starting at Bits.
void FillRandom(TiBitmapAbstract& b, uint32_t seed) { FillRandom(b.Bits(), b.ImageSize(), seed); }

// Loads or releases the blend library for the benchmark that follows.
void UseLibrary(bool loaded) {
    // Releasing the library leaves the bitmap routines to run without it, which is what
    // BM_DrawMasked_Scalar measures.
    if (!loaded) {
        ReleaseBlendLibrary();
        return;
    }
    // A set AlphaMMX entry means the library is already loaded, so it is not loaded a second time.
    // A failed load is only reported, and the benchmarks still run.
    if (BlendEntries().AlphaMMX) return;
    try {
        LoadBlendLibrary(BLEND_LIBRARY_PATH);
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "blend library not loaded: %s\n", e.what());
    }
}

// Built once, on the first call to Shared(). That call comes before each timed loop, so building
// the pictures stays out of the measured time.
struct Pictures {
    TiBitmap24 src, dst;
    TiBitmap8 randomMask, shapeMask;

    Pictures() {
        src.SetSize(kWidth, kHeight);
        dst.SetSize(kWidth, kHeight);
        randomMask.SetSize(kWidth, kHeight);
        shapeMask.SetSize(kWidth, kHeight);
        FillRandom(src, 1);
        FillRandom(dst, 2);
        FillRandom(randomMask, 3);
        // An anti-aliased ellipse: the source shows inside (0), the
        // destination stays outside (255), a soft edge two pixels wide.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Ellipse centred at (400, 300) with radii 360 and 260. The centre pixel gives
                // edge -300, so weight 0 and mask 0. A pixel on the rim gives edge 0, so weight
                // 0.5 and mask 128. Only edge values between -1 and +1 give partial weights.
                const double dx = (x - 400.0) / 360.0, dy = (y - 300.0) / 260.0;
                const double edge = (std::sqrt(dx * dx + dy * dy) - 1.0) * 300.0;  // about pixels outside the rim
                const double weight = std::clamp(edge * 0.5 + 0.5, 0.0, 1.0);
                *shapeMask.PixelAddress(x, y) = static_cast<uint8_t>(std::lround(weight * 255));
            }
    }
};

Pictures& Shared() {
    static Pictures pictures;
    return pictures;
}

// ClobberMemory stops the compiler from treating the copy as dead, and SetBytesProcessed makes the
// report show throughput.
void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(kBytes), to(kBytes);
    FillRandom(from.data(), kBytes, 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_Memset(benchmark::State& state) {
    std::vector<uint8_t> to(kBytes);
    int value = 0;
    for (auto _ : state) {
        // Each pass writes a different byte, the counter truncated, so no pass stores what the
        // buffer already holds.
        std::memset(to.data(), ++value, kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Draws the whole source through the mask at (0, 0). The library is loaded again afterwards, so a
// scalar run does not leave the benchmarks that follow without it.
void DrawMasked(benchmark::State& state, const TiBitmap8& mask, bool library) {
    Pictures& p = Shared();
    UseLibrary(library);
    for (auto _ : state) {
        p.dst.DrawMasked(p.src, mask, p.src.Bounds(), mask.Bounds(), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    UseLibrary(true);
}

void BM_DrawMasked_Random(benchmark::State& state) { DrawMasked(state, Shared().randomMask, true); }

// The random drawing through one routine table of the library (chosen
// through its test hook), for the figures of processors that lack the
// wider ones; skipped when this processor cannot run the table.
void DrawMaskedOnPath(benchmark::State& state, const char* path) {
    // The hook is looked up by name in the loaded library's handle. Called with null, it returns
    // the table now in use; called with a name, it returns the table it ended up selecting.
    UseLibrary(true);
    using SelectFn = const char* (*)(const char*);
    const auto select = reinterpret_cast<SelectFn>(dlsym(BlendEntries().Handle, "TestSelectRoutinePath"));
    if (!select) {
        state.SkipWithError("the library has no test hook");
        return;
    }
    // The current table's name is copied so that it can be put back once the run ends.
    const std::string initial = select(nullptr);
    // The hook returning the same name shows that the requested table was taken.
    if (std::string(select(path)) == path)
        DrawMasked(state, Shared().randomMask, true);
    else
        state.SkipWithError("routine table not available on this processor");
    // Restores the first table even after a skip, so later benchmarks run on the table chosen at
    // load.
    select(initial.c_str());
}

void BM_DrawMasked_Random_Sse2(benchmark::State& state) { DrawMaskedOnPath(state, "sse2"); }
void BM_DrawMasked_Random_Avx2(benchmark::State& state) { DrawMaskedOnPath(state, "avx2"); }
void BM_DrawMasked_Random_Avx512(benchmark::State& state) { DrawMaskedOnPath(state, "avx512"); }
void BM_DrawMasked_Shape(benchmark::State& state) { DrawMasked(state, Shared().shapeMask, true); }
void BM_DrawMasked_Scalar(benchmark::State& state) { DrawMasked(state, Shared().randomMask, false); }

void BM_DrawAlpha(benchmark::State& state) {
    Pictures& p = Shared();
    UseLibrary(true);
    for (auto _ : state) {
        // The whole source drawn over the destination with a fixed alpha value of 128.
        p.dst.DrawAlpha(p.src, 128, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_DrawWatermark_Random(benchmark::State& state) {
    Pictures& p = Shared();
    UseLibrary(true);
    for (auto _ : state) {
        // One solid colour laid over the destination through the random mask.
        p.dst.DrawWatermark(p.randomMask, RGBColor(200, 120, 40), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_FillRect(benchmark::State& state) {
    Pictures& p = Shared();
    for (auto _ : state) {
        p.dst.FillRect(p.dst.Bounds(), RGBColor(200, 120, 40));  // not grey: a three-byte pattern
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// The chrome control's picture: 600 x 470 under nine channel strips, each a
// soft vertical band; neighbouring bands overlap in their ramps, so sums
// below, at and above 255 all occur.
struct ChromeScene {
    // The nine channel masks are stacked in one 8-bit bitmap: channel i occupies rows i*470 to
    // i*470+469 of a 600 x 4230 picture.
    static constexpr int kPictureWidth = 600, kPictureHeight = 470, kChannels = 9;
    TiBitmap24 picture;
    TiBitmap8 masks;
    std::vector<TColor> colors;
    std::vector<TiBGR> colours;

    ChromeScene() {
        picture.SetSize(kPictureWidth, kPictureHeight);
        masks.SetSize(kPictureWidth, kPictureHeight * kChannels);
        FillRandom(picture, 5);
        for (int i = 0; i < kChannels; ++i) {
            // Band centres lie 66.7 pixels apart, starting at 33.3. The sine shifts the band by up
            // to 6 pixels, repeating about every 144 rows.
            const double centre = (i + 0.5) * kPictureWidth / kChannels;
            for (int y = 0; y < kPictureHeight; ++y)
                for (int x = 0; x < kPictureWidth; ++x) {
                    const double distance = std::abs(x - centre) + 6.0 * std::sin(y / 23.0);
                    // Weight is full within 25 pixels of the centre and zero beyond 45. Midway
                    // between two neighbouring bands, each weight is (45 - 33.3) / 20, about 0.58,
                    // so their sum passes 255.
                    const double weight = std::clamp((45.0 - distance) / 20.0, 0.0, 1.0);
                    *masks.PixelAddress(x, y + i * kPictureHeight) = static_cast<uint8_t>(std::lround(weight * 255));
                }
            // Over i = 0..8 the red value runs from 40 to 224, green from 220 to 84 and blue from
            // 90 to 178, all within a byte. colors goes to DrawChrome and colours to the scalar
            // routine.
            colors.push_back(RGBColor(static_cast<uint8_t>(40 + 23 * i), static_cast<uint8_t>(220 - 17 * i),
                                      static_cast<uint8_t>(90 + 11 * i)));
            colours.push_back(ColorToBGR(colors.back()));
        }
    }
};

ChromeScene& Chrome() {
    static ChromeScene scene;
    return scene;
}

void BM_DrawChrome(benchmark::State& state) {
    Pictures& p = Shared();
    ChromeScene& c = Chrome();
    for (auto _ : state) {
        // The 600 x 470 picture placed at (100, 65) ends at (700, 535), inside the 800 x 600
        // destination.
        p.dst.DrawChrome(c.picture, c.masks, 100, 65, c.colors);
        benchmark::ClobberMemory();
    }
}

// The same area through the scalar twin, as DrawChrome lays it out.
void BM_DrawChrome_Scalar(benchmark::State& state) {
    Pictures& p = Shared();
    ChromeScene& c = Chrome();
    const int bottom = ChromeScene::kPictureHeight - 1;
    // Every pointer starts at the picture's last row, destination row 534. The fifth field is
    // minus one channel plane of 470 mask rows.
    const TiChromeArea area{c.picture.PixelAddress(0, bottom),
                            c.picture.RowSize(),
                            c.masks.PixelAddress(0, bottom),
                            c.masks.RowSize(),
                            -static_cast<ptrdiff_t>(ChromeScene::kPictureHeight) * c.masks.RowSize(),
                            p.dst.PixelAddress(100, 65 + bottom),
                            p.dst.RowSize(),
                            ChromeScene::kPictureWidth,
                            ChromeScene::kPictureHeight,
                            c.colours.data(),
                            ChromeScene::kChannels};
    for (auto _ : state) {
        ChromeScalar(area);
        benchmark::ClobberMemory();
    }
}

// pixman OVER of an x8r8g8b8 source through the random a8 mask.
void PixmanOver(benchmark::State& state, pixman_format_code_t destFormat, int destBytesPerPixel) {
    std::vector<uint32_t> src(size_t{kWidth} * kHeight);
    FillRandom(reinterpret_cast<uint8_t*>(src.data()), src.size() * 4, 6);
    // Destination words are rounded up so the buffer covers every byte. The 24-bit case needs
    // 1,440,000 bytes, exactly 360,000 words. Strides of 2400 and 3200 bytes are both whole words.
    std::vector<uint32_t> dst((size_t{kWidth} * kHeight * destBytesPerPixel + 3) / 4);
    FillRandom(reinterpret_cast<uint8_t*>(dst.data()), dst.size() * 4, 7);
    const TiBitmap8& mask = Shared().randomMask;  // 800 wide: rows are whole words, as pixman needs
    pixman_image_t* srcImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
    pixman_image_t* maskImage = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                                         reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(mask.Bits())),
                                                         mask.RowSize());
    pixman_image_t* dstImage =
        pixman_image_create_bits(destFormat, kWidth, kHeight, dst.data(), kWidth * destBytesPerPixel);
    // The images wrap the vectors' memory, so they are released before the vectors go out of
    // scope.
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, srcImage, maskImage, dstImage, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(srcImage);
    pixman_image_unref(maskImage);
    pixman_image_unref(dstImage);
}

void BM_Pixman_Over24_Random(benchmark::State& state) { PixmanOver(state, PIXMAN_r8g8b8, 3); }
void BM_Pixman_Over32_Random(benchmark::State& state) { PixmanOver(state, PIXMAN_x8r8g8b8, 4); }

// A goal is a ratio of two benchmarks of the run: "at most" limits how much
// slower than its reference a loop may be, "at least" how much faster.
struct Goal {
    const char* measured;
    const char* reference;
    bool at_most;
    double limit;
};

// For example, DrawMasked_Random may take at most 3.5 times memcpy's time, and must run at least
// 12 times faster than pixman into a 24-bit destination.
constexpr Goal kGoals[] = {
    {"DrawMasked_Random", "Memcpy", true, 3.5},
    {"DrawMasked_Shape", "Memcpy", true, 1.5},
    {"DrawMasked_Random", "Pixman_Over24_Random", false, 12.0},
    {"DrawMasked_Random", "Pixman_Over32_Random", false, 5.0},
    {"DrawMasked_Random", "DrawMasked_Scalar", false, 6.0},
    {"DrawAlpha", "Memcpy", true, 2.0},
    {"DrawWatermark_Random", "Memcpy", true, 3.5},
    {"FillRect", "Memset", true, 1.5},
    {"DrawChrome", "Memcpy", true, 18.0},
    {"DrawChrome", "DrawChrome_Scalar", false, 5.0},
};

// Ratios printed for information: each routine table against pixman.
struct Figure {
    const char* measured;
    const char* reference;
};

constexpr Figure kFigures[] = {
    {"DrawMasked_Random_Sse2", "Pixman_Over24_Random"},   {"DrawMasked_Random_Sse2", "Pixman_Over32_Random"},
    {"DrawMasked_Random_Avx2", "Pixman_Over24_Random"},   {"DrawMasked_Random_Avx2", "Pixman_Over32_Random"},
    {"DrawMasked_Random_Avx512", "Pixman_Over24_Random"}, {"DrawMasked_Random_Avx512", "Pixman_Over32_Random"},
};

// Prints the goals and then the figures whose two benchmarks ran; whether
// all the goals are met.
bool PrintGoals(const BenchTimes& times) {
    // A benchmark that was filtered out or skipped has Seconds 0, and its goal is left out without
    // counting as missed. With a measured 2 ms against a 0.5 ms memcpy, the ratio 4.0 exceeds 3.5
    // and prints MISSED.
    bool met_all = true;
    for (const Goal& goal : kGoals) {
        const double measured = times.Seconds(std::string("BM_") + goal.measured);
        const double reference = times.Seconds(std::string("BM_") + goal.reference);
        if (measured <= 0 || reference <= 0) continue;
        const double ratio = goal.at_most ? measured / reference : reference / measured;
        const bool met = goal.at_most ? ratio <= goal.limit : ratio >= goal.limit;
        met_all = met_all && met;
        const std::string text = std::string(goal.measured) + (goal.at_most ? " time / " : " faster than ") +
                                 goal.reference + (goal.at_most ? " time" : "");
        std::printf("%-58s %7.2f %s%5.1f  %s\n", text.c_str(), ratio, goal.at_most ? "<=" : ">=", goal.limit,
                    met ? "met" : "MISSED");
    }
    // The figures are printed only for information and never change the result.
    for (const Figure& figure : kFigures) {
        const double measured = times.Seconds(std::string("BM_") + figure.measured);
        const double reference = times.Seconds(std::string("BM_") + figure.reference);
        if (measured <= 0 || reference <= 0) continue;
        const std::string text = std::string(figure.measured) + " faster than " + figure.reference;
        std::printf("%-58s %7.2f\n", text.c_str(), reference / measured);
    }
    return met_all;
}

}  // namespace

// The display unit affects only the console table; BenchTimes converts every time back to seconds.
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Random)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Shape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Random_Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Random_Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMasked_Random_Avx512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWatermark_Random)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChrome)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChrome_Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman_Over24_Random)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman_Over32_Random)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bool met = true;
    const int status = RunBenchmarks(argc, argv, [&](const BenchTimes& times) { met = PrintGoals(times); });
    // An argument error from RunBenchmarks takes precedence; otherwise any missed goal makes the
    // status 1.
    return status != 0 ? status : met ? 0 : 1;
}
