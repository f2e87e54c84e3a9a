#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/font_registry.h"

namespace platform {

namespace {

// Where Debian's fonts-dejavu-core puts the face, for a system whose font
// configuration is missing or broken.
constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font configuration, loaded on first use and released at exit (so
// that the process ends with nothing of it left allocated). Whichever
// thread comes first loads it; the other waits for the static.
struct FontConfigSession {
    bool ready = FcInit() == FcTrue;
    ~FontConfigSession() {
        if (ready) FcFini();
    }
};

bool FontConfigReady() {
    static FontConfigSession session;
    return session.ready;
}

// One face from the font configuration, or none when its best match is of
// another family: the configuration always answers with something, and an
// unrelated face must not stand in for a missing family.
std::optional<FontFileMatch> MatchInFontConfig(const std::string& familyUtf8, bool bold, bool italic) {
    if (!FontConfigReady()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    std::optional<FontFileMatch> match;
    bool sameFamily = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (CompareTextCp1250(Utf8ToCp1250(reinterpret_cast<const char*>(name)), Utf8ToCp1250(familyUtf8)) == 0)
            sameFamily = true;
    }
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FontFileMatch m;
        m.path = reinterpret_cast<const char*>(file);
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) m.index = index;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch) m.bold = weight >= FC_WEIGHT_DEMIBOLD;
        if (FcPatternGetInteger(found, FC_SLANT, 0, &slant) == FcResultMatch) m.italic = slant != FC_SLANT_ROMAN;
        match = m;
    }
    FcPatternDestroy(found);
    return match;
}

FontFileMatch FindSystemFontFile(const std::string& family, bool bold, bool italic) {
    if (auto m = MatchInFontConfig(Cp1250ToUtf8(family), bold, italic)) return *m;
    if (auto m = MatchInFontConfig(kFallbackFontFamily, bold, italic)) return *m;
    if (FileExists(kFallbackFontPath)) return FontFileMatch{kFallbackFontPath, 0, false, false};
    throw Exception("No font file for \"" + family + "\" nor the fallback \"" + kFallbackFontFamily + "\"");
}

}  // namespace

std::jthread LoadFontConfigurationAhead() {
    try {
        return std::jthread([] { FontConfigReady(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first lookup loads it, as without this.
        return {};
    }
}

FontFileMatch FindFontFile(const std::string& family, bool bold, bool italic) {
    // Registrations come and go while the program runs; they are asked
    // every time. The configuration does not change, so its answers are kept.
    if (auto registered = FindRegisteredFont(family, bold, italic))
        return FontFileMatch{registered->path, 0, registered->bold, registered->italic};

    static std::map<std::tuple<std::string, bool, bool>, FontFileMatch> cache;
    const auto key = std::make_tuple(LowerCp1250(family), bold, italic);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    FontFileMatch m = FindSystemFontFile(family, bold, italic);
    cache.emplace(key, m);
    return m;
}

}  // namespace platform
