#pragma once
// The one house design the presentation shows: its studio, name, texts,
// floor plans and default colours. The project file is written from this.
#include <array>
#include <string>
#include <vector>

#include "tools/assetgen/channel_names.h"
#include "tools/assetgen/colour.h"

namespace assetgen {

struct Room {
    std::string number;
    std::string name;  // UTF-8
    std::string area;  // square metres, one decimal, point as separator
};

struct FloorPlan {
    std::string name;  // UTF-8
    std::vector<Room> rooms;
};

struct Design {
    std::vector<std::string> authors;  // UTF-8, the file's author list
    std::string code, number;
    std::string name;                  // UTF-8
    std::vector<uint32_t> authorIndices;
    std::array<int32_t, 19> parameters{};
    std::string description, construction, finish;  // UTF-8
    int32_t parameter20 = 0;
    std::vector<FloorPlan> floorPlans;
    std::string layout;
    std::array<Rgb, kChannels> colours;
};

const Design& TheDesign();

}  // namespace assetgen
