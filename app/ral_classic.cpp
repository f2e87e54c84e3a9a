/*
 * Holds the RAL Classic chart as a constant table of code, name and 0xRRGGBB entries and finds the
 * entry nearest to a given colour. The chart is converted to CIELAB once, on first use, into an
 * array parallel to the table, so an index into one is an index into the other. NearestRal scans
 * that array linearly with CIEDE2000 and returns a reference into the static table. RalTColor is
 * the one place that turns an entry into a TColor, and the Lab cache goes through it too.
 */
#include "app/ral_classic.h"

#include <array>

#include "app/colour_difference.h"

namespace {

// sRGB approximations of the RAL Classic colours as published in the table
// "RAL Classic" of Wikipedia's article "List of RAL colors" (English
// edition). They are screen approximations, not calibrated chart values: a
// code found here names the nearest chart colour to show a supplier, who
// matches it against the printed chart.
constexpr RalColour kChart[] = {
    {"1000", "Green beige", 0xCDBA88},     {"1001", "Beige", 0xD0B084},
    {"1002", "Sand yellow", 0xD2AA6D},     {"1003", "Signal yellow", 0xF9A800},
    {"1004", "Golden yellow", 0xE49E00},   {"1005", "Honey yellow", 0xCB8E00},
    {"1006", "Maize yellow", 0xE29000},    {"1007", "Daffodil yellow", 0xE88C00},
    {"1011", "Brown beige", 0xAF804F},     {"1012", "Lemon yellow", 0xDDAF27},
    {"1013", "Oyster white", 0xE3D9C6},    {"1014", "Ivory", 0xDDC49A},
    {"1015", "Light ivory", 0xE6D2B5},     {"1016", "Sulfur yellow", 0xF1DD38},
    {"1017", "Saffron yellow", 0xF6A950},  {"1018", "Zinc yellow", 0xFACA30},
    {"1019", "Grey beige", 0xA48F7A},      {"1020", "Olive yellow", 0xA08F65},
    {"1021", "Rape yellow", 0xF6B600},     {"1023", "Traffic yellow", 0xF7B500},
    {"1024", "Ochre yellow", 0xBA8F4C},    {"1026", "Luminous yellow", 0xFFFF00},
    {"1027", "Curry", 0xA77F0E},           {"1028", "Melon yellow", 0xFF9B00},
    {"1032", "Broom yellow", 0xE2A300},    {"1033", "Dahlia yellow", 0xF99A1C},
    {"1034", "Pastel yellow", 0xEB9C52},   {"1035", "Pearl beige", 0x908370},
    {"1036", "Pearl gold", 0x80643F},      {"1037", "Sun yellow", 0xF09200},
    {"2000", "Yellow orange", 0xDD7907},   {"2001", "Red orange", 0xBE4E20},
    {"2002", "Vermilion", 0xC63927},       {"2003", "Pastel orange", 0xFA842B},
    {"2004", "Pure orange", 0xE75B12},     {"2005", "Luminous orange", 0xFF2300},
    {"2007", "Luminous bright orange", 0xFFA421},
    {"2008", "Bright red orange", 0xF3752C},
    {"2009", "Traffic orange", 0xE15501},  {"2010", "Signal orange", 0xD4652F},
    {"2011", "Deep orange", 0xEC7C25},     {"2012", "Salmon orange", 0xDB6A50},
    {"2013", "Pearl orange", 0x954527},    {"2017", "RAL orange", 0xFA4402},
    {"3000", "Flame red", 0xAB2524},       {"3001", "Signal red", 0xA02128},
    {"3002", "Carmine red", 0xA1232B},     {"3003", "Ruby red", 0x8D1D2C},
    {"3004", "Purple red", 0x701F29},      {"3005", "Wine red", 0x5E2028},
    {"3007", "Black red", 0x402225},       {"3009", "Oxide red", 0x703731},
    {"3011", "Brown red", 0x7E292C},       {"3012", "Beige red", 0xCB8D73},
    {"3013", "Tomato red", 0x9C322E},      {"3014", "Antique pink", 0xD47479},
    {"3015", "Light pink", 0xE1A6AD},      {"3016", "Coral red", 0xAC4034},
    {"3017", "Rose", 0xD3545F},            {"3018", "Strawberry red", 0xD14152},
    {"3020", "Traffic red", 0xC1121C},     {"3022", "Salmon pink", 0xD56D56},
    {"3024", "Luminous red", 0xF70000},    {"3026", "Luminous bright red", 0xFF0000},
    {"3027", "Raspberry red", 0xB42041},   {"3028", "Pure red", 0xE72512},
    {"3031", "Orient red", 0xAC323B},      {"3032", "Pearl ruby red", 0x711521},
    {"3033", "Pearl pink", 0xB24C43},      {"4001", "Red lilac", 0x8A5A83},
    {"4002", "Red violet", 0x933D50},      {"4003", "Heather violet", 0xD15B8F},
    {"4004", "Claret violet", 0x691639},   {"4005", "Blue lilac", 0x83639D},
    {"4006", "Traffic purple", 0x992572},  {"4007", "Purple violet", 0x4A203B},
    {"4008", "Signal violet", 0x904684},   {"4009", "Pastel violet", 0xA38995},
    {"4010", "Telemagenta", 0xC63678},     {"4011", "Pearl violet", 0x8773A1},
    {"4012", "Pearl blackberry", 0x6B6880},
    {"5000", "Violet blue", 0x384C70},     {"5001", "Green blue", 0x1F4764},
    {"5002", "Ultramarine blue", 0x2B2C7C},
    {"5003", "Sapphire blue", 0x2A3756},   {"5004", "Black blue", 0x1D1F2A},
    {"5005", "Signal blue", 0x154889},     {"5007", "Brilliant blue", 0x41678D},
    {"5008", "Grey blue", 0x313C48},       {"5009", "Azure blue", 0x2E5978},
    {"5010", "Gentian blue", 0x13447C},    {"5011", "Steel blue", 0x232C3F},
    {"5012", "Light blue", 0x3481B8},      {"5013", "Cobalt blue", 0x232D53},
    {"5014", "Pigeon blue", 0x6C7C98},     {"5015", "Sky blue", 0x2874B2},
    {"5017", "Traffic blue", 0x0E518D},    {"5018", "Turquoise blue", 0x21888F},
    {"5019", "Capri blue", 0x1A5784},      {"5020", "Ocean blue", 0x0B4151},
    {"5021", "Water blue", 0x07737A},      {"5022", "Night blue", 0x2F2A5A},
    {"5023", "Distant blue", 0x4D668E},    {"5024", "Pastel blue", 0x6A93B0},
    {"5025", "Pearl gentian blue", 0x296478},
    {"5026", "Pearl night blue", 0x102C54},
    {"6000", "Patina green", 0x327662},    {"6001", "Emerald green", 0x28713E},
    {"6002", "Leaf green", 0x276235},      {"6003", "Olive green", 0x4B573E},
    {"6004", "Blue green", 0x0E4243},      {"6005", "Moss green", 0x0F4336},
    {"6006", "Grey olive", 0x40433B},      {"6007", "Bottle green", 0x283424},
    {"6008", "Brown green", 0x35382E},     {"6009", "Fir green", 0x26392F},
    {"6010", "Grass green", 0x3E753B},     {"6011", "Reseda green", 0x68825B},
    {"6012", "Black green", 0x31403D},     {"6013", "Reed green", 0x797C5A},
    {"6014", "Yellow olive", 0x444337},    {"6015", "Black olive", 0x3D403A},
    {"6016", "Turquoise green", 0x026A52}, {"6017", "May green", 0x468641},
    {"6018", "Yellow green", 0x48A43F},    {"6019", "Pastel green", 0xB7D9B1},
    {"6020", "Chrome green", 0x354733},    {"6021", "Pale green", 0x86A47C},
    {"6022", "Olive drab", 0x3E3C32},      {"6024", "Traffic green", 0x008754},
    {"6025", "Fern green", 0x53753C},      {"6026", "Opal green", 0x005D52},
    {"6027", "Light green", 0x81C0BB},     {"6028", "Pine green", 0x2D5546},
    {"6029", "Mint green", 0x007243},      {"6031", "Bronze green", 0x1B542C},
    {"6032", "Signal green", 0x0F8558},    {"6033", "Mint turquoise", 0x478A84},
    {"6034", "Pastel turquoise", 0x7FB0B2},
    {"6035", "Pearl green", 0x1B542C},     {"6036", "Pearl opal green", 0x005D4C},
    {"6037", "Pure green", 0x25E712},      {"6038", "Luminous green", 0x00F700},
    {"7000", "Squirrel grey", 0x7E8B92},   {"7001", "Silver grey", 0x8F999F},
    {"7002", "Olive grey", 0x817F68},      {"7003", "Moss grey", 0x7A7B6D},
    {"7004", "Signal grey", 0x9EA0A1},     {"7005", "Mouse grey", 0x6B716F},
    {"7006", "Beige grey", 0x756F61},      {"7008", "Khaki grey", 0x746643},
    {"7009", "Green grey", 0x5B6259},      {"7010", "Tarpaulin grey", 0x575D57},
    {"7011", "Iron grey", 0x555D61},       {"7012", "Basalt grey", 0x596163},
    {"7013", "Brown grey", 0x555548},      {"7015", "Slate grey", 0x51565C},
    {"7016", "Anthracite grey", 0x373F43}, {"7021", "Black grey", 0x2E3234},
    {"7022", "Umbra grey", 0x4B4D46},      {"7023", "Concrete grey", 0x818479},
    {"7024", "Graphite grey", 0x474A50},   {"7026", "Granite grey", 0x374447},
    {"7030", "Stone grey", 0x939388},      {"7031", "Blue grey", 0x5D6970},
    {"7032", "Pebble grey", 0xB9B9A8},     {"7033", "Cement grey", 0x818979},
    {"7034", "Yellow grey", 0x939176},     {"7035", "Light grey", 0xCBD0CC},
    {"7036", "Platinum grey", 0x9A9697},   {"7037", "Dusty grey", 0x7C7F7E},
    {"7038", "Agate grey", 0xB4B8B0},      {"7039", "Quartz grey", 0x6B695F},
    {"7040", "Window grey", 0x9DA3A6},     {"7042", "Traffic grey A", 0x8F9695},
    {"7043", "Traffic grey B", 0x4E5451},  {"7044", "Silk grey", 0xBDBDB2},
    {"7045", "Telegrey 1", 0x91969A},      {"7046", "Telegrey 2", 0x82898E},
    {"7047", "Telegrey 4", 0xCFD0CF},      {"7048", "Pearl mouse grey", 0x888175},
    {"8000", "Green brown", 0x887142},     {"8001", "Ochre brown", 0x9C6B30},
    {"8002", "Signal brown", 0x7B5141},    {"8003", "Clay brown", 0x80542F},
    {"8004", "Copper brown", 0x8F4E35},    {"8007", "Fawn brown", 0x6F4A2F},
    {"8008", "Olive brown", 0x6F4F28},     {"8011", "Nut brown", 0x5A3A29},
    {"8012", "Red brown", 0x673831},       {"8014", "Sepia brown", 0x49392D},
    {"8015", "Chestnut brown", 0x633A34},  {"8016", "Mahogany brown", 0x4C2F26},
    {"8017", "Chocolate brown", 0x44322D}, {"8019", "Grey brown", 0x3F3A3A},
    {"8022", "Black brown", 0x211F20},     {"8023", "Orange brown", 0xA65E2F},
    {"8024", "Beige brown", 0x79553C},     {"8025", "Pale brown", 0x755C49},
    {"8028", "Terra brown", 0x4E3B2B},     {"8029", "Pearl copper", 0x773C27},
    {"9001", "Cream", 0xEFEBDC},           {"9002", "Grey white", 0xDDDED4},
    {"9003", "Signal white", 0xF4F8F4},    {"9004", "Signal black", 0x2E3032},
    {"9005", "Jet black", 0x0A0A0D},       {"9006", "White aluminium", 0xA5A8A6},
    {"9007", "Grey aluminium", 0x8F8F8C},  {"9010", "Pure white", 0xF7F9EF},
    {"9011", "Graphite black", 0x1C1C1C},  {"9012", "Cleanroom white", 0xFFFDE6},
    {"9016", "Traffic white", 0xF7FBF5},   {"9017", "Traffic black", 0x2A2D2F},
    {"9018", "Papyrus white", 0xCFD3CD},   {"9022", "Pearl light grey", 0x858583},
    {"9023", "Pearl dark grey", 0x7E8182},
};
// The table alone fixes this count, so adding an entry needs no other change to size the Lab
// array.
constexpr size_t kChartSize = std::size(kChart);

// The chart in CIELAB, computed once.
const std::array<Lab, kChartSize>& ChartLab() {
    // A static initialised by a lambda is built once, even when first calls race, and each later
    // call returns the same array; the first call to NearestRal pays for converting every entry.
    static const std::array<Lab, kChartSize> lab = [] {
        std::array<Lab, kChartSize> result{};
        // Going through RalTColor keeps the cached Lab equal to the Lab of the TColor callers get
        // for the same entry.
        for (size_t i = 0; i < kChartSize; ++i) result[i] = LabOf(RalTColor(kChart[i]));
        return result;
    }();
    return lab;
}

}  // namespace

// The span views the static array directly, so it stays valid for the whole run.
std::span<const RalColour> RalClassic() { return kChart; }

// Splits 0xRRGGBB into its bytes, the casts keeping only the low byte of each shift: 0xE6D2B5
// gives red 230, green 210 and blue 181.
TColor RalTColor(const RalColour& ral) {
    return RGBColor(static_cast<uint8_t>(ral.rgb >> 16), static_cast<uint8_t>(ral.rgb >> 8),
                    static_cast<uint8_t>(ral.rgb));
}

// The target is converted to Lab once and compared with every cached entry.
const RalColour& NearestRal(TColor colour) {
    const Lab lab = LabOf(colour);
    const auto& chart = ChartLab();
    size_t best = 0;
    // Seeding with entry 0 lets the loop start at 1 and always leaves a valid index.
    double best_difference = Ciede2000(lab, chart[0]);
    for (size_t i = 1; i < chart.size(); ++i) {
        const double difference = Ciede2000(lab, chart[i]);
        // Strict less-than keeps the earlier entry on a tie: 6031 and 6035 share 0x1B542C, so a
        // colour nearest that value gets 6031.
        if (difference < best_difference) {
            best = i;
            best_difference = difference;
        }
    }
    // A reference into the static table, so the caller may keep it for as long as the program
    // runs.
    return kChart[best];
}

// Code and name follow the prefix, each after one space: {"9005", "Jet black"} gives "RAL 9005 Jet
// black".
std::string RalText(const RalColour& ral) { return std::string("RAL ") + ral.code + " " + ral.name; }
