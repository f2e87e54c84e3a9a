#include "app/element_texts.h"

#include "platform/codepage.h"

namespace {

struct ElementText {
    const char* label;
    const char* meaning;
};

// In channel order: blacha, cokol, dach, drewno, komin, opaski, posadzka,
// sciany, stolarka (UTF-8 here, converted as they are asked for).
constexpr std::array<ElementText, kChannelCount> kTexts = {{
    {"BLACHA", "obróbki blacharskie: rynny, rury spustowe, parapety"},
    {"COKÓŁ", "dolny pas ścian tuż nad ziemią"},
    {"DACH", "pokrycie dachu: dachówka lub blacha"},
    {"DREWNO", "deski szczytów, podbitka, belki i słupy"},
    {"KOMIN", "obudowa komina ponad dachem"},
    {"OPASKI", "obramowania okien i drzwi"},
    {"POSADZKA", "nawierzchnia tarasu, schodów i dojścia"},
    {"ŚCIANY", "tynk ścian zewnętrznych"},
    {"STOLARKA", "ramy okien, drzwi i bram"},
}};

const ElementText& TextOf(int channel) { return kTexts.at(static_cast<size_t>(channel)); }

}  // namespace

std::string ElementLabel(int channel) { return platform::Utf8ToCp1250(TextOf(channel).label); }

std::string ElementDescription(int channel) {
    return platform::Utf8ToCp1250(std::string(TextOf(channel).label) + " — " + TextOf(channel).meaning);
}

// dach, komin, blacha, opaski, drewno, stolarka, sciany, cokol, posadzka.
const std::array<int, kChannelCount> kElementListOrder = {2, 4, 0, 5, 3, 8, 7, 1, 6};
