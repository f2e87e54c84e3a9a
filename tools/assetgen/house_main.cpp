// house-render: renders the house views and their channel masks.
//
//   house-render OUTDIR [--preview] [--samples N]
//
// For each view (1 front, 2 back) writes into OUTDIR (created when missing):
//   widok_kN.jpg  600 x 470 shading picture
//   widok_mN.jpg  600 x 4230 grey: nine 600 x 470 channel masks stacked in channel order
//   mini_kN.jpg   72 x 55, the same view reduced by area averaging
//   mini_mN.jpg   72 x 495, its nine masks
// With --preview, also PNG copies of the pictures and masks, and
// preview_kN.png / preview_mini_kN.png recoloured with a sample composition.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    std::fprintf(stderr, "usage: house-render OUTDIR [--preview] [--samples N]\n");
    return 2;
}

void WriteView(const std::string& dir, const std::string& name, int frame, const house::ViewImage& view,
               bool preview) {
    const std::string n = std::to_string(frame);
    const assetgen::Raster picture = house::ToPicture(view);
    const assetgen::Raster masks = house::ToMaskStack(view);
    assetgen::WritePicture(dir + "/" + name + "_k" + n + ".jpg", picture, kPictureQuality);
    assetgen::WritePicture(dir + "/" + name + "_m" + n + ".jpg", masks, kMaskQuality);
    if (!preview) return;
    assetgen::WritePicture(dir + "/" + name + "_k" + n + ".png", picture);
    assetgen::WritePicture(dir + "/" + name + "_m" + n + ".png", masks);
    const std::string prefix = name == "widok" ? "preview_k" : "preview_mini_k";
    assetgen::WritePicture(dir + "/" + prefix + n + ".png",
                           house::Recolour(picture, masks, house::SampleColours()));
}

}  // namespace

int main(int argc, char** argv) {
    std::string outdir;
    bool preview = false;
    house::RenderSettings settings;
    // Rows are shared out among threads; the bytes do not depend on how many.
    settings.threads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview") {
            preview = true;
        } else if (arg == "--samples" && i + 1 < argc) {
            settings.samplesPerSide = std::atoi(argv[++i]);
            if (settings.samplesPerSide < 1 || settings.samplesPerSide > 16) return Usage();
        } else if (!arg.empty() && arg[0] != '-' && outdir.empty()) {
            outdir = arg;
        } else {
            return Usage();
        }
    }
    if (outdir.empty()) return Usage();
    try {
        std::filesystem::create_directories(outdir);
        for (int frame = 1; frame <= house::kViewCount; ++frame) {
            const house::HouseRenderer renderer(frame);
            const house::ViewImage view = renderer.Render(settings);
            WriteView(outdir, "widok", frame, view, preview);
            WriteView(outdir, "mini", frame, house::Reduce(view, kMiniWidth, kMiniHeight), preview);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "house-render: %s\n", e.what());
        return 1;
    }
    return 0;
}
