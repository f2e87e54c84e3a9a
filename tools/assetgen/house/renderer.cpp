#include "tools/assetgen/house/renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/exception.h"
#include "tools/assetgen/house/noise.h"
#include "tools/assetgen/house/shading.h"

namespace house {

namespace {

// How far apart (per colour component, 0..255) a pixel's probes may be and
// still stand for the whole pixel: below what a texture joint, the tree
// line or a reflection's edge makes.
constexpr double kFlatSpread = 6.0;
// Samples per side for such a colour step: enough to place a joint.
constexpr int kDetailSamplesPerSide = 3;
constexpr int kBackground = -2;  // a probe's "primitive" when its ray left the scene
// Sky rays of a probe: two pairs at opposite azimuths about the normal, so
// that probes on a wall agree that half of them meet the lawn.
constexpr int kProbeSkyRays = 4;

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

// Pairs of numbers in [0, 1) for `count` sky rays: stratified in the first
// (how steep), spread by the radical inverse in the second (the azimuth),
// both shifted (Cranley-Patterson rotation).
void SpreadSkyRays(double* sky, int count, double shiftU, double shiftV) {
    for (int i = 0; i < count; ++i) {
        sky[2 * i] = Wrap((i + 0.5) / count + shiftU);
        sky[2 * i + 1] = Wrap(RadicalInverse(static_cast<uint32_t>(i)) + shiftV);
    }
}

// Runs work(first, step) on `threads` threads: thread t takes the rows
// t, t + threads, ... Every pixel depends only on its own position, so the
// bytes do not depend on the count.
template <class Work>
void OnThreads(int threads, const Work& work) {
    threads = std::clamp(threads, 1, 64);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back([&work, t, threads] { work(t, threads); });
    work(0, threads);
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

// One ray's findings at a probe point of the picture.
struct HouseRenderer::Probe {
    Rgb colour;
    int primitive = kBackground;  // the scene's index; -1 the lawn
    int channel = kNoChannel;
    bool sunlit = false;
};

// Samples pixels of one rendering; one per thread.
class HouseRenderer::PixelSampler {
public:
    PixelSampler(const HouseRenderer& renderer, const RenderSettings& settings, ViewImage& image)
        : renderer_(renderer), settings_(settings), image_(image), shader_(renderer.Model().scene, renderer.view_),
          sky_(static_cast<size_t>(std::max(kProbeSkyRays, settings.samplesPerSide * settings.samplesPerSide *
                                                               settings.skyRaysPerSample)) * 2) {}

    // The pixel from samplesPerSide² stratified samples.
    void Full(int x, int y) {
        Tally tally;
        AddSamples(x, y, settings_.samplesPerSide, tally);
        Write(x, y, tally);
    }

    // One sample at (twiceX / 2, twiceY / 2) in pixels: a corner or the
    // centre of a pixel, with light rays of its own.
    Probe At(int twiceX, int twiceY) {
        const uint32_t px = static_cast<uint32_t>(twiceX), py = static_cast<uint32_t>(twiceY);
        const uint32_t frame = static_cast<uint32_t>(renderer_.view_.frame);
        SpreadSkyRays(sky_.data(), kProbeSkyRays, HashUnit(px, py, frame, 7), HashUnit(px, py, frame, 8));
        const Ray ray = renderer_.PixelRay(twiceX * 0.5, twiceY * 0.5, image_.width, image_.height);
        Probe probe;
        Hit hit;
        if (renderer_.Model().scene.Trace(ray, 0, 1e9, hit)) {
            const LightSample light{HashUnit(px, py, frame, 5), HashUnit(px, py, frame, 6), sky_.data(), kProbeSkyRays};
            probe.colour = shader_.Surface(ray, hit, light, &probe.sunlit);
            probe.primitive = hit.primitive;
            probe.channel = hit.surface.channel;
        } else {
            probe.colour = shader_.Background(ray.direction);
        }
        return probe;
    }

    // The pixel from its four corner probes and its centre probe, with more
    // samples where they disagree (see RenderSettings::adaptive): the full
    // count across an element's or a shadow's edge, a few across a colour
    // step within one element.
    void FromProbes(int x, int y, const Probe* const (&probes)[5]) {
        const Probe& centre = *probes[4];
        Tally tally;
        bool sameElementAndSun = true;
        Rgb low = centre.colour, high = centre.colour;
        for (const Probe* p : probes) {
            tally.Add(p->colour, p->channel);
            sameElementAndSun = sameElementAndSun && p->primitive == centre.primitive && p->sunlit == centre.sunlit;
            low = {std::min(low.r, p->colour.r), std::min(low.g, p->colour.g), std::min(low.b, p->colour.b)};
            high = {std::max(high.r, p->colour.r), std::max(high.g, p->colour.g), std::max(high.b, p->colour.b)};
        }
        if (!sameElementAndSun)
            AddSamples(x, y, settings_.samplesPerSide, tally);
        else if (std::max({high.r - low.r, high.g - low.g, high.b - low.b}) > kFlatSpread)
            AddSamples(x, y, std::min(kDetailSamplesPerSide, settings_.samplesPerSide), tally);
        Write(x, y, tally);
    }

private:
    // The sum of a pixel's samples.
    struct Tally {
        double r = 0, g = 0, b = 0;
        int counts[kChannelCount] = {};
        int samples = 0;

        void Add(Rgb colour, int channel) {
            r += colour.r, g += colour.g, b += colour.b;
            if (channel >= 0) ++counts[channel];
            ++samples;
        }
    };

    // n² stratified samples of pixel (x, y).
    void AddSamples(int x, int y, int n, Tally& tally) {
        const int samples = n * n;
        const int skyRays = settings_.skyRaysPerSample;
        const uint32_t frame = static_cast<uint32_t>(renderer_.view_.frame);
        // The same strata in every pixel, shifted by a per-pixel hash
        // (Cranley-Patterson rotation): no visible pattern, no noise
        // that depends on anything but the pixel.
        const uint32_t px = static_cast<uint32_t>(x), py = static_cast<uint32_t>(y);
        SpreadSkyRays(sky_.data(), samples * skyRays, HashUnit(px, py, frame, 1), HashUnit(px, py, frame, 2));
        const double sunShiftU = HashUnit(px, py, frame, 3), sunShiftV = HashUnit(px, py, frame, 4);
        for (int sy = 0; sy < n; ++sy)
            for (int sx = 0; sx < n; ++sx) {
                const int s = sy * n + sx;
                const Ray ray = renderer_.PixelRay(x + (sx + 0.5) / n, y + (sy + 0.5) / n, image_.width, image_.height);
                Hit hit;
                if (renderer_.Model().scene.Trace(ray, 0, 1e9, hit)) {
                    // The sun's strata run across the pixel's the other way,
                    // so a sample's place in the pixel and on the disc do not go together.
                    const LightSample light{Wrap((sy + 0.5) / n + sunShiftU), Wrap((n - 1 - sx + 0.5) / n + sunShiftV),
                                            sky_.data() + 2 * s * skyRays, skyRays};
                    tally.Add(shader_.Surface(ray, hit, light), hit.surface.channel);
                } else {
                    tally.Add(shader_.Background(ray.direction), kNoChannel);
                }
            }
    }

    void Write(int x, int y, const Tally& tally) {
        const size_t plane = static_cast<size_t>(image_.width) * image_.height;
        const size_t i = static_cast<size_t>(y) * image_.width + x;
        image_.colour[i * 3] = static_cast<float>(tally.r / tally.samples);
        image_.colour[i * 3 + 1] = static_cast<float>(tally.g / tally.samples);
        image_.colour[i * 3 + 2] = static_cast<float>(tally.b / tally.samples);
        for (int c = 0; c < kChannelCount; ++c)
            image_.coverage[c * plane + i] = static_cast<float>(static_cast<double>(tally.counts[c]) / tally.samples);
    }

    const HouseRenderer& renderer_;
    const RenderSettings& settings_;
    ViewImage& image_;
    const Shader shader_;
    std::vector<double> sky_;
};

HouseRenderer::HouseRenderer(int frame) {
    auto model = std::make_shared<HouseModel>(BuildHouse());
    view_ = MakeView(*model, frame);
    model_ = std::move(model);
}

HouseRenderer::HouseRenderer(std::shared_ptr<const HouseModel> model, const ViewSetup& view)
    : model_(std::move(model)), view_(view) {}

Ray HouseRenderer::PixelRay(double x, double y, int width, int height) const {
    return view_.camera.Through(x * kFrameWidth / width, y * kFrameHeight / height);
}

int HouseRenderer::ChannelAtCentre(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kNoChannel;
    return ChannelAt((x + 0.5) * kFrameWidth / width, (y + 0.5) * kFrameHeight / height);
}

int HouseRenderer::ChannelAt(double frameX, double frameY) const {
    Hit hit;
    if (!model_->scene.Trace(view_.camera.Through(frameX, frameY), 0, 1e9, hit)) return kNoChannel;
    return hit.surface.channel;
}

ViewImage HouseRenderer::Render(const RenderSettings& settings) const {
    if (settings.width < 1 || settings.height < 1 || settings.samplesPerSide < 1 || settings.skyRaysPerSample < 0 ||
        (settings.adaptive && settings.samplesPerSide % 2 == 0))
        throw platform::Exception("house: bad render settings");
    ViewImage image;
    image.width = settings.width;
    image.height = settings.height;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    image.colour.assign(pixels * 3, 0.0f);
    image.coverage.assign(pixels * kChannelCount, 0.0f);
    if (settings.adaptive) {
        RenderAdaptive(settings, image);
        return image;
    }
    OnThreads(settings.threads, [&](int first, int step) {
        PixelSampler sampler(*this, settings, image);
        for (int y = first; y < image.height; y += step)
            for (int x = 0; x < image.width; ++x) sampler.Full(x, y);
    });
    return image;
}

// Two passes: the probes, each shared by the pixels around it, then the
// pixels.
void HouseRenderer::RenderAdaptive(const RenderSettings& settings, ViewImage& image) const {
    const int w = image.width, h = image.height;
    std::vector<Probe> corners(static_cast<size_t>(w + 1) * (h + 1)), centres(static_cast<size_t>(w) * h);
    OnThreads(settings.threads, [&](int first, int step) {
        PixelSampler sampler(*this, settings, image);
        for (int y = first; y <= h; y += step)
            for (int x = 0; x <= w; ++x) {
                corners[static_cast<size_t>(y) * (w + 1) + x] = sampler.At(2 * x, 2 * y);
                if (x < w && y < h) centres[static_cast<size_t>(y) * w + x] = sampler.At(2 * x + 1, 2 * y + 1);
            }
    });
    OnThreads(settings.threads, [&](int first, int step) {
        PixelSampler sampler(*this, settings, image);
        for (int y = first; y < h; y += step)
            for (int x = 0; x < w; ++x) {
                const size_t top = static_cast<size_t>(y) * (w + 1) + x, bottom = top + w + 1;
                const Probe* const probes[5] = {&corners[top], &corners[top + 1], &corners[bottom],
                                                &corners[bottom + 1], &centres[static_cast<size_t>(y) * w + x]};
                sampler.FromProbes(x, y, probes);
            }
    });
}

}  // namespace house
