// What one tick of the chrome's hover pulse costs on the 600 x 470 front
// view with the roof hovered: the pulse's own tick, which repaints only the
// roof's bounds, against repainting the whole chrome area and against
// memcpy of the same picture bytes, each as a share of the 25 ms tick. The house view comes from the built archive DATA3:
// $KALMIRA_ASSET_FOLDER/DATA3.idata, else build/assets/DATA3.idata.
// After the runs the ratios are printed.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_times.h"
#include "bench/still_page.h"
#include "controls/container.h"
#include "controls/form.h"
#include "effects/chrome.h"
#include "pixel/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "resources/loader.h"
#include "resources/storage.h"

namespace {

std::string ArchivePath() {
    const char* folder = std::getenv("KALMIRA_ASSET_FOLDER");
    return std::string(folder && *folder ? folder : "build/assets") + "/DATA3.idata";
}

// The presentation's front view on an 800 x 600 page, nine colours set and
// the roof (channel 2) hovered.
struct Scene {
    Scene() : app(std::make_unique<platform::HeadlessBackend>()) {
        page = AddStillPage(form);
        page->SetColor(clWhite);
        chrome = new TiChrome(&form);
        chrome->SetParent(page);
        chrome->SetBounds(100, 65, 600, 470);
        chrome->SetFrameCount(2);
        chrome->SetBitmapFileName("i\\projekt\\widok_k#.jpg");
        chrome->SetChannelFileName("i\\projekt\\widok_m#.jpg");
        try {
            storage.SetFileName(ArchivePath());
            storage.SetOpened(true);
            loader.SetStorage(0, &storage);
            chrome->Load(&loader);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        const TColor colours[] = {RGBColor(90, 90, 95),   RGBColor(120, 110, 100), RGBColor(160, 60, 40),
                                  RGBColor(150, 110, 70), RGBColor(140, 60, 50),   RGBColor(230, 225, 215),
                                  RGBColor(170, 165, 160), RGBColor(240, 235, 220), RGBColor(60, 60, 60)};
        for (int c = 0; c < 9; ++c) chrome->SetChannelColor(c, colours[c]);
        chrome->PulseChannel(2);
        page->InvalidateAll();
        page->Compose();
    }
    bool Ready() const { return chrome->Picture() && chrome->ChannelMasks(); }

    platform::Application app;
    TiForm form;
    TiStorage storage;
    TiLoader loader;
    TiContainer* page;
    TiChrome* chrome;
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

size_t PictureBytes() { return static_cast<size_t>(Shared().chrome->Picture()->ImageSize()); }

void BM_Memcpy(benchmark::State& state) {
    if (!Shared().Ready()) return state.SkipWithError(("no house view in " + ArchivePath()).c_str());
    const TiBitmap24& picture = *Shared().chrome->Picture();
    std::vector<uint8_t> to(PictureBytes());
    for (auto _ : state) {
        std::memcpy(to.data(), picture.Bits(), to.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * to.size()));
}

// The chrome's own paint: display colours, then the recolouring.
void BM_ChromePaint(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.Ready()) return state.SkipWithError(("no house view in " + ArchivePath()).c_str());
    TiBitmap24& target = *scene.page->Buffer();
    for (auto _ : state) {
        scene.chrome->Paint(target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PictureBytes()));
    ShareOfTick(state);
}

// A tick that repaints the whole chrome: the page fills the area with its
// colour and lets the chrome paint all of it.
void BM_ChromeRepaint(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.Ready()) return state.SkipWithError(("no house view in " + ArchivePath()).c_str());
    for (auto _ : state) {
        scene.chrome->AnimateStep();
        scene.chrome->Invalidate();
        scene.page->Compose();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PictureBytes()));
    ShareOfTick(state);
}

// What the pulse's tick does: a step that invalidates the roof's bounds,
// and the page composes them.
void BM_ChromePulseTick(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.Ready()) return state.SkipWithError(("no house view in " + ArchivePath()).c_str());
    for (auto _ : state) {
        scene.chrome->AnimateStep();
        scene.page->Compose();
        benchmark::ClobberMemory();
    }
    const TiRect roof = scene.chrome->ChannelBounds(2);
    state.counters["bounds_share"] =
        static_cast<double>(roof.Width) * roof.Height / (scene.chrome->Width() * scene.chrome->Height());
    ShareOfTick(state);
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_ChromePaint);
BENCHMARK(BM_ChromeRepaint);
BENCHMARK(BM_ChromePulseTick);

void PrintRatios(const BenchTimes& times) {
    const double memcpy = times.Seconds("BM_Memcpy");
    if (memcpy <= 0) return;
    for (const char* name : {"BM_ChromePaint", "BM_ChromeRepaint", "BM_ChromePulseTick"}) {
        const double t = times.Seconds(name);
        if (t <= 0) continue;
        std::printf("%-18s %6.2f x memcpy   %5.2f ms = %4.1f %% of the 25 ms tick\n", name, t / memcpy, t * 1e3,
                    100 * t / kTickSeconds);
    }
    const double whole = times.Seconds("BM_ChromeRepaint"), pulse = times.Seconds("BM_ChromePulseTick");
    if (whole > 0 && pulse > 0) std::printf("the pulse's tick takes %.2f x the whole repaint\n", pulse / whole);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatios); }
