#include "tools/assetgen/design.h"

namespace assetgen {

namespace {

Design MakeDesign() {
    Design d;
    d.authors = {"Pracownia Architektoniczna Dębowy Próg"};
    d.code = "DJ-01";
    d.number = "117";
    d.name = "Jarzębina";
    d.authorIndices = {0};
    // Usable area and gross area in dm², cubature in m³, height and the
    // eaves in cm, roof pitch in degrees, roof area in dm², the smallest
    // plot (width, length in cm), rooms, bathrooms, storeys, garage places,
    // a chimney; then the four unnamed ones and the last with its usual 4.
    d.parameters = {13790, 19800, 612, 742, 300, 40, 19260, 2340, 2600, 6, 2, 1, 0, 1, 0, 0, 0, 0, 4};
    d.description =
        "Parterowy dom dla czteroosobowej rodziny, z użytkowym poddaszem. Od frontu zadaszony taras "
        "pod drewnianą pergolą, od ogrodu duże przeszklenie salonu i drewniany taras.";
    d.construction =
        "Ściany z bloczków ceramicznych 25 cm ocieplone wełną mineralną 15 cm; strop gęstożebrowy; "
        "dach dwuspadowy o kącie 40°, więźba drewniana, pokrycie dachówką ceramiczną.";
    d.finish =
        "Tynk cienkowarstwowy na ścianach, cokół z płytek klinkierowych, stolarka drewniana z "
        "szybami zespolonymi, obróbki blacharskie z blachy powlekanej, taras z płyt betonowych.";
    d.parameter20 = 0;
    d.floorPlans = {
        {"Parter",
         {{"1", "Wiatrołap", "5.2"},
          {"2", "Hol", "9.8"},
          {"3", "Salon z jadalnią", "36.4"},
          {"4", "Kuchnia", "11.6"},
          {"5", "Spiżarnia", "2.9"},
          {"6", "Pokój", "12.3"},
          {"7", "Łazienka", "6.1"},
          {"8", "Kotłownia", "5.4"}}},
        {"Poddasze",
         {{"1", "Korytarz", "6.7"},
          {"2", "Sypialnia", "15.8"},
          {"3", "Pokój", "13.2"},
          {"4", "Garderoba", "4.6"},
          {"5", "Łazienka", "7.9"}}},
    };
    // Frames of the presentation's views: left, top, width, height, frame, kind.
    d.layout = "15,109,600,470,1,0|15,109,600,470,2,0|18,509,72,55,2,1";
    d.colours = {{
        {0x4F, 0x53, 0x58},  // sheet metal: graphite
        {0x7A, 0x76, 0x6F},  // plinth: warm grey stone
        {0x46, 0x48, 0x4E},  // roof: anthracite tiles
        {0xB0, 0x76, 0x44},  // wood: larch
        {0x96, 0x54, 0x3E},  // chimney: brick
        {0xF3, 0xF0, 0xE8},  // window bands: off-white
        {0xC4, 0xBC, 0xAC},  // paving: sandstone
        {0xF7, 0xF2, 0xE6},  // walls: warm white
        {0x45, 0x47, 0x4B},  // joinery: dark grey
    }};
    return d;
}

}  // namespace

const Design& TheDesign() {
    static const Design design = MakeDesign();
    return design;
}

}  // namespace assetgen
