// What one step of the turntable costs: the next frame decoded from the
// bytes held in memory (the 600 x 470 picture and its nine stacked masks),
// recoloured into the 800 x 600 page and presented into the window surface
// at display scale 1 and 2 -- against memcpy of the picture's bytes in the
// same run, and as a share of the 25 ms director tick the step must fit in.
//
// The frames are the build's (build/i/projekt/animacja, or the folder above
// $KALMIRA_FRAMES_BASE/i/projekt/animacja); without them, made-up frames with
// a busy pattern that decodes slower than a rendered house.
//
// Before the runs a child process starts the whole presentation on the
// headless back end with those frames, switches to the rotation, steps
// through all 36 frames and prints its peak resident memory.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "app/presentation.h"
#include "app/project_data.h"
#include "bench/bench_times.h"
#include "bench/still_page.h"
#include "controls/container.h"
#include "controls/form.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_button_abstract.h"
#include "pixel/bitmap.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_scale.h"
#include "resources/loader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/turntable_frames.h"

namespace {

constexpr int kWindowWidth = 850, kWindowHeight = 650;

// The folder holding i/projekt/animacja: the build's frames when there are
// some, else made-up ones (kept for the whole run).
std::string FramesBase() {
    static const std::string base = [] {
        const char* given = std::getenv("KALMIRA_FRAMES_BASE");
        const std::string build = given && *given ? given : "build";
        if (platform::FileExists(build + "/i/projekt/animacja/k01.jpg")) {
            std::printf("frames: %s/i/projekt/animacja\n", build.c_str());
            return build;
        }
        static TempDir made;
        if (!turntable::WriteTurntableFrames(made.Path(), true)) std::fprintf(stderr, "cannot write frames\n");
        std::printf("frames: made up (no %s/i/projekt/animacja/k01.jpg)\n", build.c_str());
        return made.Path();
    }();
    return base;
}

// The rotation picture on an 800 x 600 page, nine colours set.
struct Scene {
    Scene() : app(std::make_unique<platform::HeadlessBackend>()) {
        page = AddStillPage(form);
        page->SetColor(clWhite);
        chrome = new TiChrome(&form);
        chrome->SetParent(page);
        chrome->SetBounds(15, 109, 600, 470);
        chrome->SetFrameCount(turntable::kFrames);
        chrome->SetBitmapFileName("i\\projekt\\animacja\\k#.jpg");
        chrome->SetChannelFileName("i\\projekt\\animacja\\m#.jpg");
        loader.SetBaseDir(FramesBase());
        chrome->Load(&loader);
        const TColor colours[] = {RGBColor(90, 90, 95),   RGBColor(120, 110, 100), RGBColor(160, 60, 40),
                                  RGBColor(150, 110, 70), RGBColor(140, 60, 50),   RGBColor(230, 225, 215),
                                  RGBColor(170, 165, 160), RGBColor(240, 235, 220), RGBColor(60, 60, 60)};
        for (int c = 0; c < 9; ++c) chrome->SetChannelColor(c, colours[c]);
        page->InvalidateAll();
        page->Compose();
    }
    bool Ready() const { return chrome->Picture() && chrome->ChannelMasks(); }
    void NextFrame() { chrome->SetFrame(chrome->Frame() % chrome->FrameCount() + 1); }

    platform::Application app;
    TiForm form;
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
    if (!Shared().Ready()) return state.SkipWithError("no frames");
    const TiBitmap24& picture = *Shared().chrome->Picture();
    std::vector<uint8_t> to(PictureBytes());
    for (auto _ : state) {
        std::memcpy(to.data(), picture.Bits(), to.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * to.size()));
}

// Only the decode of the next frame's picture and masks.
void BM_FrameDecode(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.Ready()) return state.SkipWithError("no frames");
    for (auto _ : state) {
        scene.NextFrame();
        benchmark::ClobberMemory();
    }
    ShareOfTick(state);
}

// The whole step: decode, recolour into the page, present the picture's
// rectangle into a window surface at the display scale (the argument).
void BM_FrameChange(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.Ready()) return state.SkipWithError("no frames");
    const int scale = static_cast<int>(state.range(0));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth * scale, kWindowHeight * scale, 32,
                                                          SDL_PIXELFORMAT_RGB888);
    if (!surface) return state.SkipWithError(SDL_GetError());
    TiBitmap24& page = *scene.page->Buffer();
    const TiChrome& c = *scene.chrome;
    const platform::ScreenRect area{c.Left(), c.Top(), c.Width(), c.Height()};
    for (auto _ : state) {
        scene.NextFrame();
        scene.page->Compose();
        // The page keeps its rows bottom-up: from the top row, rows step backwards.
        benchmark::DoNotOptimize(platform::PresentScaled(*surface, page.PixelAddress(0, 0),
                                                         -static_cast<int>(page.RowSize()), area, scale));
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(surface);
    ShareOfTick(state);
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_FrameDecode);
BENCHMARK(BM_FrameChange)->Arg(1)->Arg(2);

void PrintRatios(const BenchTimes& times) {
    const double memcpy = times.Seconds("BM_Memcpy");
    if (memcpy <= 0) return;
    for (const char* name : {"BM_FrameDecode", "BM_FrameChange/1", "BM_FrameChange/2"}) {
        const double t = times.Seconds(name);
        if (t <= 0) continue;
        std::printf("%-18s %7.1f x memcpy   %5.2f ms = %4.1f %% of the 25 ms tick\n", name, t / memcpy, t * 1e3,
                    100 * t / kTickSeconds);
    }
}

// The peak resident set of this process in kB (VmHWM), 0 when unknown.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// In a child process: the presentation turned through every frame.
void MeasurePresentationMemory() {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return;
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    {
        auto* backend = new platform::HeadlessBackend;
        platform::Application app{std::unique_ptr<platform::Backend>(backend)};
        TiForma::Options options;
        options.single_instance = false;
        std::unique_ptr<TiForma> form = CreatePresentation(options);
        form->Pages()->Loader().SetBaseDir(FramesBase());
        HeadlessSession session(*backend, std::move(form));
        session.Ticks(40);
        const long at_start = PeakResidentKb();
        auto* rotation = dynamic_cast<TiEffectButtonAbstract*>(session.Form().FindComponent("projekt_menu_obrot"));
        auto* chrome = dynamic_cast<TiChrome*>(session.Form().FindComponent("obrot_chrome"));
        if (!rotation || !chrome || !rotation->Enabled()) {
            std::printf("presentation memory: the rotation is not available\n");
        } else {
            session.Click(25 + rotation->Left() + 5, 25 + rotation->Top() + 5);
            session.Ticks(24);
            for (int n = 0; n < turntable::kFrames; ++n) {
                chrome->SetFrame(chrome->Frame() % chrome->FrameCount() + 1);
                session.Ticks(1);
            }
            std::printf("presentation (headless), peak resident memory: %.1f MB after the start, %.1f MB after "
                        "all 36 frames (limit 80 MB)\n",
                        at_start / 1024.0, PeakResidentKb() / 1024.0);
        }
        std::fflush(stdout);
    }
    ClearProjects();
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    FramesBase();
    MeasurePresentationMemory();
    return RunBenchmarks(argc, argv, PrintRatios);
}
