/*
 * Builds the parts of a saved house picture: a file stem from the design name and the time, the
 * chrome's picture painted with its channel colours, and PNG bytes that carry a text entry listing
 * those colours.
 */
#include "app/saved_picture.h"

#include <cstdio>

#include "app/configurator.h"
#include "effects/chrome.h"
#include "pixel/color_conversions.h"
#include "pixel/png_encode.h"

std::string SafeFileStem(std::string_view name) {
    std::string stem;
    // Read as unsigned so that UTF-8 bytes of 128 and above pass the c >= 32 test and are kept.
    for (unsigned char c : name) {
        if (c == '/')
            stem += '-';
        else if (c >= 32 && c != 127)
            stem += static_cast<char>(c);
    }
    const size_t first = stem.find_first_not_of(". ");
    // A name of nothing but dots and spaces gives npos, which erases all of it, and the empty stem
    // becomes "Projekt" below.
    stem.erase(0, first == std::string::npos ? stem.size() : first);
    if (stem.size() > kMaxStemBytes) {
        size_t cut = kMaxStemBytes;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    return stem.empty() ? "Projekt" : stem;
}

std::string SavedPictureStem(std::string_view name, const std::tm& time) {
    char stamp[80];  // room for any int the fields may hold
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; hyphens stand between the
    // time fields.
    std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d-%02d-%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return SafeFileStem(name) + stamp;
}

std::string ColourListText(const ChannelColours& colours) {
    std::string text;
    for (int c = 0; c < kChannelCount; ++c)
        text += std::string(kChannelWords[static_cast<size_t>(c)]) + " " +
                ColorToText(colours[static_cast<size_t>(c)]) + "\n";
    return text;
}

ChannelColours HouseColours(const TiChrome& chrome) {
    ChannelColours colours;
    colours.fill(clWhite);
    // Bounded by both counts, so a chrome with more channels than kChannelCount never writes past
    // the array.
    for (int c = 0; c < kChannelCount && c < chrome.ChannelCount(); ++c)
        colours[static_cast<size_t>(c)] = chrome.ChannelColor(c);
    return colours;
}

std::unique_ptr<TiBitmap24> ComposeHousePicture(const TiChrome& chrome) {
    const TiBitmap24* shading = chrome.Picture();
    const TiBitmap8* masks = chrome.ChannelMasks();
    if (!shading || !masks || shading->IsEmpty() || masks->IsEmpty()) return nullptr;
    auto picture = std::make_unique<TiBitmap24>();
    picture->SetSize(shading->Width(), shading->Height());
    const ChannelColours colours = HouseColours(chrome);
    picture->DrawChrome(*shading, *masks, 0, 0, colours);
    return picture;
}

std::vector<uint8_t> SavedPictureBytes(const TiBitmap24& picture, const ChannelColours& colours) {
    return EncodePng(picture, {{kColoursKeyword, ColourListText(colours)}});
}
