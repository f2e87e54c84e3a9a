#include "platform/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>

#include "platform/exception.h"
#include "platform/font_lookup.h"

namespace platform {

namespace {

// The library and its faces in one object, so the faces close before the
// library at exit.
struct FontEngine {
    FT_Library library = nullptr;
    std::map<FontFaceKey, std::unique_ptr<FontFace>> faces;

    FontEngine() {
        if (FT_Init_FreeType(&library) != 0) throw Exception("Cannot start the font engine");
    }
    ~FontEngine() {
        faces.clear();
        FT_Done_FreeType(library);
    }
};

FontEngine& Engine() {
    static FontEngine engine;
    return engine;
}

}  // namespace

FT_Library FreeTypeLibrary() { return Engine().library; }

FontFace& FaceFor(const TFont& font) {
    const FontFileMatch file = FindFontFile(font.Name(), font.Bold(), font.Italic());
    FontFaceKey key{file.path, file.index, font.Height(), font.Bold() && !file.bold, font.Italic() && !file.italic};
    auto& faces = Engine().faces;
    auto it = faces.find(key);
    if (it == faces.end()) it = faces.emplace(key, std::make_unique<FontFace>(FreeTypeLibrary(), key)).first;
    return *it->second;
}

void ForgetFontFaces(const std::string& path) {
    auto& faces = Engine().faces;
    for (auto it = faces.begin(); it != faces.end();) {
        it = it->first.path == path ? faces.erase(it) : std::next(it);
    }
}

}  // namespace platform
