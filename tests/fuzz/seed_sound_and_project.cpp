// Writes the starting points of the wave_fuzz and project_fuzz targets:
// WAVE files of every sample format the reader takes (plain and extensible
// format chunks, a padded chunk before the data, a data chunk that claims
// more than the file holds) and the presentation's project file with a few
// variants of its design.
//   seed_sound_and_project WAVE_DIR PROJECT_DIR
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/seed_file.h"
#include "support/wave_file.h"
#include "tools/assetgen/design.h"
#include "tools/assetgen/project_file.h"

namespace {

// frames frames of a saw wave in bytes_per_frame bytes each.
std::vector<uint8_t> Saw(int frames, int bytes_per_frame) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames * bytes_per_frame; ++i) data.push_back(static_cast<uint8_t>(i * 7));
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_sound_and_project WAVE_DIR PROJECT_DIR\n");
        return 2;
    }
    const std::string wave_dir = argv[1], project_dir = argv[2];
    using test_support::WaveFileSpec;
    const struct {
        const char* name;
        WaveFileSpec spec;
    } waves[] = {
        {"u8_mono_8000", {.channels = 1, .rate = 8000, .bits = 8, .data = Saw(64, 1)}},
        {"s16_stereo_44100", {.channels = 2, .rate = 44100, .bits = 16, .data = Saw(64, 4)}},
        {"s32_mono_48000", {.channels = 1, .rate = 48000, .bits = 32, .data = Saw(32, 4)}},
        {"f32_stereo_22050", {.tag = 3, .channels = 2, .rate = 22050, .bits = 32, .data = std::vector<uint8_t>(64)}},
        {"extensible_s16_six", {.channels = 6, .rate = 96000, .bits = 16, .extensible = true, .data = Saw(8, 12)}},
        {"padded_chunk_first", {.channels = 2, .rate = 11025, .bits = 8, .data = Saw(9, 2), .extra_chunk = true}},
        {"claims_more_data", {.bits = 16, .data = Saw(10, 2), .claimed_data = 4000}},
    };
    for (const auto& wave : waves) WriteSeedFile(wave_dir + "/" + wave.name + ".wav", test_support::MakeWaveFile(wave.spec));

    const assetgen::Design& design = assetgen::TheDesign();
    WriteSeedFile(project_dir + "/projekt.i", assetgen::ProjectFileBytes(design));
    assetgen::Design bare = design;
    bare.floorPlans.clear();
    bare.authorIndices = {0};
    WriteSeedFile(project_dir + "/one_author_no_plans.i", assetgen::ProjectFileBytes(bare));
    return 0;
}
