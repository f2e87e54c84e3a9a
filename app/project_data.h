#pragma once
// The project data of the presentation (unit "projekty"): the authors and
// the house designs read from the project file, each design with its floor
// plans. The presentation shows a design's name, its authors and its nine
// default channel colours; the rest is kept as read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "resources/strings.h"

namespace platform {
class Stream;
}

// One storey's plan: its rooms as three parallel lists.
class TiProjektRzut {
public:
    std::string name;
    TiStrings room_numbers;
    TiStrings room_names;
    TiStrings room_areas;  // decimal text with a point
};

// One design, with the defaults a record has before it is read.
class TiProjekt {
public:
    std::string code;
    std::string number;
    uint8_t flag1 = 1;
    std::string name;
    std::vector<int32_t> author_indices;  // into the author list, in display order
    std::array<uint8_t, 3> flags2to4{0, 1, 0};
    std::array<int32_t, 14> parameters1to14{};
    std::array<uint8_t, 6> flags5to10{};
    std::array<int32_t, 5> parameters15to19{0, 0, 0, 0, 4};
    std::vector<std::unique_ptr<TiProjektRzut>> floor_plans;
    std::string layout;  // "|"-separated items of six comma-separated integers
    std::string description;
    std::string construction;
    std::string finish;
    std::array<TColor, 9> colors{clWhite, clWhite, clWhite, clWhite, clWhite, clWhite, clWhite, clWhite, clWhite};
    int32_t parameter20 = 0;
};

using TiProjektList = std::vector<std::unique_ptr<TiProjekt>>;

// The unit's global lists, filled by ReadProjects and kept until exit.
TiStrings& ProjectAuthors();
TiProjektList& Projects();
// Empties both (for a fresh start, and for tests).
void ClearProjects();

// Reads a project file from the stream's position and appends its authors
// and projects to the given lists (the global ones by default). Every length
// and count is checked against the bytes left: a damaged or short file
// raises platform::StreamError at the first field that does not fit, and
// then nothing at all is appended.
void ReadProjects(platform::Stream& stream, TiStrings& authors, TiProjektList& projects);
void ReadProjects(platform::Stream& stream);

// "Autor: " and the one author's name, "Autorzy: " and the names joined by
// ", " for several, empty for none. An index outside the author list raises
// the list-index error.
std::string AuthorsText(const TiProjekt& project, const TiStrings& authors);
std::string AuthorsText(const TiProjekt& project);
