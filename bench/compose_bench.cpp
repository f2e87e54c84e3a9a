// What composing costs: one 16x16 change on an 800x600 page holding 150
// controls against recomposing the whole page (printed as a share of it
// after the runs), and the CPU time the director costs per second while a
// page is attached to it and nothing changes.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/bench_times.h"
#include "bench/still_page.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/pages.h"
#include "pixel/bitmap.h"
#include "platform/headless/headless_backend.h"

namespace {

// A control that fills its bounds.
class Tile : public TiControl {
public:
    Tile(platform::WinControl* parent, TiRect bounds, TColor color) : color_(color) {
        SetParent(parent);
        SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    }
    void Paint(TiBitmap24& target) override { target.FillRect(BoundsRect(), color_); }

private:
    TColor color_;
};

struct Scene {
    Scene() : app(std::make_unique<platform::HeadlessBackend>()) {
        page = AddStillPage(form);
        for (int i = 0; i < 150; ++i) {
            auto* tile = new Tile(page, MakeRect((i % 15) * 52, (i / 15) * 58, 70, 70), RGBColor(i, 255 - i, 128));
            tile->SetOwner(&form);
        }
        form.Show();
        page->InvalidateAll();
        page->Flush();
    }
    platform::Application app;
    TiForm form;
    TiContainer* page;
};

void BM_Compose_Small(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        scene.page->InvalidateArea(MakeRect(100 + (i++ % 8) * 16, 200, 16, 16));
        scene.page->Compose();
        scene.page->Present();
    }
}
BENCHMARK(BM_Compose_Small);

void BM_Compose_Full(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.page->InvalidateAll();
        scene.page->Compose();
        scene.page->Present();
    }
}
BENCHMARK(BM_Compose_Full);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The real message loop on the in-memory back end with its clock following
// real time, and a director ticking 40 times a second for an attached page
// that has nothing to compose: the CPU time of the whole process (loop,
// worker thread, ticks) per second of wall time.
void BM_DirectorIdleSecond(benchmark::State& state) {
    auto* backend = new platform::HeadlessBackend;
    backend->UseRealClock();
    platform::Application app{std::unique_ptr<platform::Backend>(backend)};
    TiForm form;
    auto* director = new TiDirector(&form);
    director->SetInterval(25);
    int ticks = 0;
    director->SetAfterTick([&] { ++ticks; }, &form);
    double cpu_total = 0, wall_total = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) app.HandleMessage();
        cpu_total += CpuSeconds() - cpu0;
        wall_total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    director->SetAfterTick(nullptr, nullptr);
    state.counters["cpu_share_of_core"] = cpu_total / wall_total;
    state.counters["ticks_per_second"] = ticks / wall_total;
}
BENCHMARK(BM_DirectorIdleSecond)->Iterations(2)->Unit(benchmark::kMillisecond);

void PrintRatio(const BenchTimes& times) {
    const double small = times.Seconds("BM_Compose_Small"), full = times.Seconds("BM_Compose_Full");
    if (small > 0 && full > 0)
        std::printf("Compose_Small %6.2f %% of Compose_Full (goal < 2 %%)\n", 100 * small / full);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatio); }
