/*
 * Turns a TFont into a sized FreeType face and keeps both the faces and the per-file design
 * figures in one process-wide engine. FaceFor finds the file through FindFontFile, reads that
 * file's design metrics once through a briefly opened face, converts the font height to pixels per
 * em, and then returns the cached FontFace for that key, creating it on first use. ForgetFontFaces
 * drops both caches for one file, which ends any reference FaceFor gave out for it.
 */
#include "platform/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <utility>

#include "platform/exception.h"
#include "platform/font_lookup.h"

namespace platform {

namespace {

// The library and its faces in one object, so the faces close before the
// library at exit.
struct FontEngine {
    // Stays null when FreeType fails to start, since the constructor throws.
    FT_Library library = nullptr;
    // Per face of a file: its design figures, which turn a height into pixels.
    std::map<std::pair<std::string, int>, FontDesignMetrics> designs;
    std::map<FontFaceKey, std::unique_ptr<FontFace>> faces;

    FontEngine() {
        if (FT_Init_FreeType(&library) != 0) throw Exception("Cannot start the font engine");
    }
    // The faces must be destroyed before the library they were opened with.
    ~FontEngine() {
        faces.clear();
        FT_Done_FreeType(library);
    }
};

FontEngine& Engine() {
    // Created on first call; if the constructor throws, a later call tries again.
    static FontEngine engine;
    return engine;
}

const FontDesignMetrics& DesignOf(const FontFileMatch& file) {
    auto& designs = Engine().designs;
    const auto key = std::make_pair(file.path, file.index);
    auto it = designs.find(key);
    if (it == designs.end()) {
        // This face serves only to read the design figures and is closed again right away; the
        // sized face is opened separately by FontFace.
        FT_Face face = nullptr;
        if (FT_New_Face(Engine().library, file.path.c_str(), file.index, &face) != 0)
            throw Exception("Cannot open the font file \"" + file.path + "\"");
        it = designs.emplace(key, ReadDesignMetrics(face)).first;
        FT_Done_Face(face);
    }
    return it->second;
}

}  // namespace

FT_Library FreeTypeLibrary() { return Engine().library; }

FontFace& FaceFor(const TFont& font) {
    const FontFileMatch file = FindFontFile(font.Name(), font.Bold(), font.Italic());
    const int32_t pixelsPerEm = PixelsPerEm(DesignOf(file), font.Height());
    // Bold or italic is synthesised only when it is asked for and the matched file lacks it, so a
    // real bold file is never widened again.
    FontFaceKey key{file.path, file.index, pixelsPerEm, font.Bold() && !file.bold, font.Italic() && !file.italic};
    auto& faces = Engine().faces;
    auto it = faces.find(key);
    if (it == faces.end()) it = faces.emplace(key, std::make_unique<FontFace>(FreeTypeLibrary(), key)).first;
    return *it->second;
}

void ForgetFontFaces(const std::string& path) {
    auto& faces = Engine().faces;
    for (auto it = faces.begin(); it != faces.end();) {
        // Erasing returns the next iterator, which keeps the loop valid while entries are removed.
        it = it->first.path == path ? faces.erase(it) : std::next(it);
    }
    auto& designs = Engine().designs;
    for (auto it = designs.begin(); it != designs.end();) {
        it = it->first.first == path ? designs.erase(it) : std::next(it);
    }
}

}  // namespace platform
