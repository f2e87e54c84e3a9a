// house-render: renders the house views and their channel masks, or the
// turntable.
//
//   house-render OUTDIR [--preview] [--samples N]
//   house-render --turntable OUTDIR [--preview] [--samples N] [--frame N]
//
// For each view (1 front, 2 back) writes into OUTDIR (created when missing):
//   widok_kN.jpg  600 x 470 shading picture
//   widok_mN.jpg  600 x 4230 grey: nine 600 x 470 channel masks stacked in channel order
//   mini_kN.jpg   72 x 55, the same view reduced by area averaging
//   mini_mN.jpg   72 x 495, its nine masks
// With --turntable, instead the 36 frames of the turn around the house:
//   kNN.jpg, mNN.jpg (NN = 01..36) as widok_kN.jpg and widok_mN.jpg;
// --frame N renders frame N alone.
// With --preview, also PNG copies of the pictures and masks, and
// preview_kN.png / preview_mini_kN.png / preview_kNN.png recoloured with a
// sample composition.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/exception.h"
#include "tools/assetgen/house/preview.h"
#include "tools/assetgen/house/renderer.h"
#include "tools/assetgen/image_encode.h"

namespace {

constexpr int kMiniWidth = 72, kMiniHeight = 55;
constexpr int kPictureQuality = 95;
// Masks at full quality: lower settings ring at the edges enough to make
// background pixels pass the channel picker's threshold.
constexpr int kMaskQuality = 100;

int Usage() {
    std::fprintf(stderr, "usage: house-render [--turntable [--frame N]] OUTDIR [--preview] [--samples N]\n");
    return 2;
}

// The files of one rendered picture, named without folder or extension.
struct Names {
    std::string picture, masks, preview;
};

void Write(const std::string& dir, const Names& names, const house::ViewImage& view, bool preview) {
    const assetgen::Raster picture = house::ToPicture(view);
    const assetgen::Raster masks = house::ToMaskStack(view);
    assetgen::WritePicture(dir + "/" + names.picture + ".jpg", picture, kPictureQuality);
    assetgen::WritePicture(dir + "/" + names.masks + ".jpg", masks, kMaskQuality);
    if (!preview) return;
    assetgen::WritePicture(dir + "/" + names.picture + ".png", picture);
    assetgen::WritePicture(dir + "/" + names.masks + ".png", masks);
    assetgen::WritePicture(dir + "/" + names.preview + ".png", house::Recolour(picture, masks, house::SampleColours()));
}

void RenderViews(const std::string& dir, const house::RenderSettings& settings, bool preview) {
    for (int frame = 1; frame <= house::kViewCount; ++frame) {
        const house::HouseRenderer renderer(frame);
        const house::ViewImage view = renderer.Render(settings);
        const std::string n = std::to_string(frame);
        Write(dir, {"widok_k" + n, "widok_m" + n, "preview_k" + n}, view, preview);
        Write(dir, {"mini_k" + n, "mini_m" + n, "preview_mini_k" + n},
              house::Reduce(view, kMiniWidth, kMiniHeight), preview);
    }
}

// The frames share one model; each spends its samples where they show.
// only: one frame, or 0 for all.
void RenderTurntable(const std::string& dir, house::RenderSettings settings, bool preview, int only) {
    settings.adaptive = true;
    const auto model = std::make_shared<const house::HouseModel>(house::BuildHouse());
    for (int frame = 1; frame <= house::kTurntableFrameCount; ++frame) {
        if (only != 0 && frame != only) continue;
        const house::HouseRenderer renderer(model, house::MakeTurntableView(*model, frame));
        char n[8];
        std::snprintf(n, sizeof n, "%02d", frame);
        Write(dir, {std::string("k") + n, std::string("m") + n, std::string("preview_k") + n},
              renderer.Render(settings), preview);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outdir;
    bool preview = false, turntable = false;
    int only = 0;
    house::RenderSettings settings;
    // Rows are shared out among threads; the bytes do not depend on how many.
    settings.threads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview") {
            preview = true;
        } else if (arg == "--turntable") {
            turntable = true;
        } else if (arg == "--frame" && i + 1 < argc) {
            only = std::atoi(argv[++i]);
            if (only < 1 || only > house::kTurntableFrameCount) return Usage();
        } else if (arg == "--samples" && i + 1 < argc) {
            settings.samplesPerSide = std::atoi(argv[++i]);
            if (settings.samplesPerSide < 1 || settings.samplesPerSide > 16) return Usage();
        } else if (!arg.empty() && arg[0] != '-' && outdir.empty()) {
            outdir = arg;
        } else {
            return Usage();
        }
    }
    if (outdir.empty() || (only != 0 && !turntable)) return Usage();
    try {
        std::filesystem::create_directories(outdir);
        if (turntable)
            RenderTurntable(outdir, settings, preview, only);
        else
            RenderViews(outdir, settings, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "house-render: %s\n", e.what());
        return 1;
    }
    return 0;
}
