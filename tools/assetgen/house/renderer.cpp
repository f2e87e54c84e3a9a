#include "tools/assetgen/house/renderer.h"

#include <algorithm>
#include <thread>

#include "platform/exception.h"
#include "tools/assetgen/house/noise.h"
#include "tools/assetgen/house/shading.h"

namespace house {

namespace {

// The base-2 radical inverse: a well-spread second coordinate for sample i.
double RadicalInverse(uint32_t i) {
    i = (i << 16) | (i >> 16);
    i = ((i & 0x55555555U) << 1) | ((i & 0xAAAAAAAAU) >> 1);
    i = ((i & 0x33333333U) << 2) | ((i & 0xCCCCCCCCU) >> 2);
    i = ((i & 0x0F0F0F0FU) << 4) | ((i & 0xF0F0F0F0U) >> 4);
    i = ((i & 0x00FF00FFU) << 8) | ((i & 0xFF00FF00U) >> 8);
    return i * (1.0 / 4294967296.0);
}

double Wrap(double v) { return v - static_cast<int>(v); }

}  // namespace

HouseRenderer::HouseRenderer(int frame) : model_(BuildHouse()), view_(MakeView(model_, frame)) {}

Ray HouseRenderer::PixelRay(double x, double y, int width, int height) const {
    return view_.camera.Through(x * kFrameWidth / width, y * kFrameHeight / height);
}

int HouseRenderer::ChannelAtCentre(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kNoChannel;
    return ChannelAt((x + 0.5) * kFrameWidth / width, (y + 0.5) * kFrameHeight / height);
}

int HouseRenderer::ChannelAt(double frameX, double frameY) const {
    Hit hit;
    if (!model_.scene.Trace(view_.camera.Through(frameX, frameY), 0, 1e9, hit)) return kNoChannel;
    return hit.surface.channel;
}

ViewImage HouseRenderer::Render(const RenderSettings& settings) const {
    if (settings.width < 1 || settings.height < 1 || settings.samplesPerSide < 1 || settings.skyRaysPerSample < 0)
        throw platform::Exception("house: bad render settings");
    ViewImage image;
    image.width = settings.width;
    image.height = settings.height;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    image.colour.assign(pixels * 3, 0.0f);
    image.coverage.assign(pixels * kChannelCount, 0.0f);
    // Every pixel depends only on its own position, so rows can go to any
    // thread: threads take every n-th row and write disjoint rows.
    const int threads = std::clamp(settings.threads, 1, 64);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] { RenderRows(settings, t, threads, image); });
    RenderRows(settings, 0, threads, image);
    for (std::thread& worker : workers) worker.join();
    return image;
}

void HouseRenderer::RenderRows(const RenderSettings& settings, int firstRow, int rowStep, ViewImage& image) const {
    const Shader shader(model_.scene, view_);
    const int n = settings.samplesPerSide, samples = n * n;
    const int skyRays = settings.skyRaysPerSample, skyTotal = samples * skyRays;
    const size_t plane = static_cast<size_t>(image.width) * image.height;
    std::vector<double> sky(static_cast<size_t>(std::max(1, skyTotal)) * 2);
    const uint32_t frame = static_cast<uint32_t>(view_.frame);
    for (int y = firstRow; y < image.height; y += rowStep)
        for (int x = 0; x < image.width; ++x) {
            // The same strata in every pixel, shifted by a per-pixel hash
            // (Cranley-Patterson rotation): no visible pattern, no noise
            // that depends on anything but the pixel.
            const uint32_t px = static_cast<uint32_t>(x), py = static_cast<uint32_t>(y);
            const double skyShiftU = HashUnit(px, py, frame, 1), skyShiftV = HashUnit(px, py, frame, 2);
            const double sunShiftU = HashUnit(px, py, frame, 3), sunShiftV = HashUnit(px, py, frame, 4);
            for (int i = 0; i < skyTotal; ++i) {
                sky[2 * i] = Wrap((i + 0.5) / skyTotal + skyShiftU);
                sky[2 * i + 1] = Wrap(RadicalInverse(static_cast<uint32_t>(i)) + skyShiftV);
            }
            double r = 0, g = 0, b = 0;
            int counts[kChannelCount] = {};
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const int s = sy * n + sx;
                    const Ray ray = PixelRay(x + (sx + 0.5) / n, y + (sy + 0.5) / n, image.width, image.height);
                    Hit hit;
                    Rgb colour;
                    if (model_.scene.Trace(ray, 0, 1e9, hit)) {
                        if (hit.surface.channel >= 0) ++counts[hit.surface.channel];
                        // The sun's strata run across the pixel's the other way,
                        // so a sample's place in the pixel and on the disc do not go together.
                        const LightSample light{Wrap((sy + 0.5) / n + sunShiftU), Wrap((n - 1 - sx + 0.5) / n + sunShiftV),
                                                sky.data() + 2 * s * skyRays, skyRays};
                        colour = shader.Surface(ray, hit, light);
                    } else {
                        colour = shader.Background(ray.direction);
                    }
                    r += colour.r, g += colour.g, b += colour.b;
                }
            const size_t i = static_cast<size_t>(y) * image.width + x;
            image.colour[i * 3] = static_cast<float>(r / samples);
            image.colour[i * 3 + 1] = static_cast<float>(g / samples);
            image.colour[i * 3 + 2] = static_cast<float>(b / samples);
            for (int c = 0; c < kChannelCount; ++c)
                image.coverage[c * plane + i] = static_cast<float>(static_cast<double>(counts[c]) / samples);
        }
}

}  // namespace house
