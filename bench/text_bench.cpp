// What the supersampled text image costs: rendering the title's mask (a
// 167x33 control, bold 21-pixel text, right-aligned, Smooth 4: the text is
// drawn at 668x132 and box-averaged) and painting it, against references
// measured in the same run: the plain formatted drawing of the same title
// at 1x into the page, and memcpy of the supersampled bytes.
// After the runs the ratios are printed.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_times.h"
#include "effects/effect_text_image.h"
#include "pixel/text_draw.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr int kWidth = 167, kHeight = 33, kSmooth = 4;
const char* const kTitle = "Dom nad \xAF" "abim Stawem";  // code page 1250

platform::TFont TitleFont() {
    platform::TFont font;
    font.SetName("DejaVu Sans Condensed");  // the face the title font is made from
    font.SetHeight(-21);
    font.SetStyle(platform::fsBold);
    font.SetColor(RGBColor(128, 24, 24));
    return font;
}

struct Title {
    Title() : app(std::make_unique<platform::HeadlessBackend>()) {
        image.SetBounds(0, 0, kWidth, kHeight);
        *image.Font() = TitleFont();
        image.SetTextAlign(itRight);
        image.SetSmooth(kSmooth);
        image.SetColor(RGBColor(128, 24, 24));
        image.SetText(kTitle);
        page.SetDeviceBacked(true);
        page.SetSize(kWidth, kHeight);
        page.FillRect(page.Bounds(), clWhite);
    }
    platform::Application app;
    TiEffectTextImage image;
    TiBitmap24 page;
};

void BM_TextImageRender(benchmark::State& state) {
    Title title;
    for (auto _ : state) {
        title.image.TextChanged();
        benchmark::DoNotOptimize(title.image.TextMask());
    }
}

void BM_TextImagePaint(benchmark::State& state) {
    Title title;
    for (auto _ : state) {
        title.image.Paint(title.page);
        benchmark::ClobberMemory();
    }
}

// The reference: the same title drawn once at its own size, right-aligned
// into the control's rectangle.
void BM_DrawText1x(benchmark::State& state) {
    Title title;
    const platform::TFont font = TitleFont();
    for (auto _ : state) {
        platform::DrawText(title.page, font, kTitle, MakeRect(0, 0, kWidth, kHeight), platform::dtRight);
        benchmark::ClobberMemory();
    }
}

// The reference: copying as many bytes as the supersampled mask holds.
void BM_MemcpySupersampled(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(kWidth * kSmooth) * (kHeight * kSmooth);
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_DrawText1x);
BENCHMARK(BM_MemcpySupersampled);
BENCHMARK(BM_TextImageRender);
BENCHMARK(BM_TextImagePaint);

void PrintRatios(const BenchTimes& times) {
    const struct {
        const char* measured;
        const char* reference;
    } ratios[] = {
        {"BM_TextImageRender", "BM_DrawText1x"},
        {"BM_TextImageRender", "BM_MemcpySupersampled"},
        {"BM_TextImagePaint", "BM_DrawText1x"},
    };
    for (const auto& r : ratios) {
        const double measured = times.Seconds(r.measured), reference = times.Seconds(r.reference);
        if (measured <= 0 || reference <= 0) continue;
        std::printf("%-19s %7.2f x %-22s (%.1f us)\n", r.measured + 3, measured / reference, r.reference + 3,
                    measured * 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatios); }
