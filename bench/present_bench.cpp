// What presenting costs at display scale 2: the window's 850x650 24-bit
// picture (bottom-up, as the window keeps it) widened to 32 bits and
// enlarged into a 1700x1300 window surface, the part of a present that our
// code does (SDL then sends the rectangle to the X server). The reference,
// measured in the same run, is memcpy of the enlarged frame's bytes. Goals:
// a full frame at most 2x the memcpy; a 16x16 change under 2% of a full
// frame. After the runs the ratios are printed.

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_times.h"
#include "platform/sdl/sdl_scale.h"

namespace {

constexpr int kWidth = 850, kHeight = 650, kScale = 2;
constexpr size_t kFrameBytes = static_cast<size_t>(kWidth) * kScale * kHeight * kScale * 4;

struct Window {
    Window() : picture(static_cast<size_t>(kWidth) * kHeight * 3) {
        std::mt19937 random(5);
        for (uint8_t& b : picture) b = static_cast<uint8_t>(random());
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth * kScale, kHeight * kScale, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface) throw std::runtime_error(SDL_GetError());
    }
    ~Window() { SDL_FreeSurface(surface); }
    void Present(const platform::ScreenRect& area) {
        // The top row is the last in memory; rows step backwards.
        const uint8_t* top = picture.data() + static_cast<size_t>(kHeight - 1) * kWidth * 3;
        benchmark::DoNotOptimize(platform::PresentScaled(*surface, top, -kWidth * 3, area, kScale));
        benchmark::ClobberMemory();
    }
    std::vector<uint8_t> picture;
    SDL_Surface* surface = nullptr;
};

void BM_MemcpyFrame2x(benchmark::State& state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void BM_PresentFull2x(benchmark::State& state) {
    Window window;
    for (auto _ : state) window.Present({0, 0, kWidth, kHeight});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void BM_PresentSmall2x(benchmark::State& state) {
    Window window;
    for (auto _ : state) window.Present({400, 300, 16, 16});
}

BENCHMARK(BM_MemcpyFrame2x);
BENCHMARK(BM_PresentFull2x);
BENCHMARK(BM_PresentSmall2x);

void PrintRatios(const BenchTimes& times) {
    const double memcpy = times.Seconds("BM_MemcpyFrame2x"), full = times.Seconds("BM_PresentFull2x"),
                 small = times.Seconds("BM_PresentSmall2x");
    if (memcpy > 0 && full > 0)
        std::printf("PresentFull2x  %7.2f x MemcpyFrame2x    (goal <= 2.00; %.0f us)\n", full / memcpy, full * 1e6);
    if (memcpy > 0 && small > 0)
        std::printf("PresentSmall2x %7.4f x MemcpyFrame2x    (%.2f us)\n", small / memcpy, small * 1e6);
    if (full > 0 && small > 0)
        std::printf("PresentSmall2x %7.2f %% of PresentFull2x (goal < 2 %%)\n", 100 * small / full);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatios); }
