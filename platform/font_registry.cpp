/*
 * Keeps one process-wide list of registered font files, each with the family and style of its
 * first face and a count of registrations. Register and unregister resolve the path first, so
 * different spellings of one file share an entry. Lookups compare family names without regard to
 * case, in code page 1250, and scan the list in registration order. The last unregistration also
 * drops the cached faces of the file.
 */
#include "platform/font_registry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/font_cache.h"

namespace platform {

namespace {

// count is how many registrations are still open; the entry lives while it is above 0.
struct Registration {
    RegisteredFont font;
    std::string family;
    int count = 0;
};

// A function-local static, built on first call, so registration works before any other static is
// set up.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> list;
    return list;
}

// Reads the family and the style of the file's first face.
Registration Describe(const std::string& path) {
    FT_Face face = nullptr;
    Registration r;
    r.font.path = path;
    if (FT_New_Face(FreeTypeLibrary(), path.c_str(), 0, &face) == 0) {
        if (face->family_name) r.family = Utf8ToCp1250(face->family_name);
        r.font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        r.font.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        FT_Done_Face(face);
    }
    // Covers both a file FreeType cannot open and a face without a family name; nothing is added
    // then.
    if (r.family.empty()) throw FileOpenError("Cannot register the font file \"" + path + "\"");
    return r;
}

}  // namespace

void RegisterFontFile(const std::string& path) {
    const std::string real = ResolvePath(path);
    for (Registration& r : Registrations()) {
        if (r.font.path == real) {
            ++r.count;
            return;
        }
    }
    // Only a new file is opened; if Describe throws, the list is left as it was.
    Registration r = Describe(real);
    r.count = 1;
    Registrations().push_back(std::move(r));
}

void UnregisterFontFile(const std::string& path) {
    const std::string real = ResolvePath(path);
    auto& list = Registrations();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.font.path == real; });
    if (it == list.end()) return;
    if (--it->count == 0) {
        list.erase(it);
        // The file may be deleted or replaced next; no face may outlive it.
        ForgetFontFaces(real);
    }
}

std::string RegisteredFontFile(const std::string& family) {
    for (const Registration& r : Registrations()) {
        // When several files share the family, the one registered first wins.
        if (CompareTextCp1250(r.family, family) == 0) return r.font.path;
    }
    return {};
}

std::optional<RegisteredFont> FindRegisteredFont(const std::string& family, bool bold, bool italic) {
    std::optional<RegisteredFont> best;
    int bestScore = -1;
    for (const Registration& r : Registrations()) {
        if (CompareTextCp1250(r.family, family) != 0) continue;
        // Weight counts 2 and slant 1. Asking for bold italic, a regular file scores 0, an italic
        // 1 and a bold upright 2, so the bold upright is chosen.
        const int score = (r.font.bold == bold ? 2 : 0) + (r.font.italic == italic ? 1 : 0);
        // Strictly greater, so on a tie the earlier registration stays; bestScore starts at -1, so
        // any file of the family beats none.
        if (score > bestScore) {
            best = r.font;
            bestScore = score;
        }
    }
    return best;
}

std::vector<std::string> RegisteredFontFamilies() {
    std::vector<std::string> families;
    // One entry per file, so a family with several registered files appears more than once.
    for (const Registration& r : Registrations()) families.push_back(r.family);
    return families;
}

}  // namespace platform
