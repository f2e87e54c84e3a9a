#include "platform/font_registry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"

namespace platform {

namespace {

struct Registration {
    std::string path;
    std::string family;
    int count = 0;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> list;
    return list;
}

std::string FamilyOf(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw FileOpenError("Cannot start the font engine");
    FT_Face face = nullptr;
    std::string family;
    const bool ok = FT_New_Face(library, path.c_str(), 0, &face) == 0;
    if (ok) {
        if (face->family_name) family = face->family_name;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    if (!ok || family.empty()) throw FileOpenError("Cannot register the font file \"" + path + "\"");
    return family;
}

}  // namespace

void RegisterFontFile(const std::string& path) {
    const std::string real = ResolvePath(path);
    for (Registration& r : Registrations()) {
        if (r.path == real) {
            ++r.count;
            return;
        }
    }
    Registrations().push_back({real, FamilyOf(real), 1});
}

void UnregisterFontFile(const std::string& path) {
    const std::string real = ResolvePath(path);
    auto& list = Registrations();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.path == real; });
    if (it == list.end()) return;
    if (--it->count == 0) list.erase(it);
}

std::string RegisteredFontFile(const std::string& family) {
    for (const Registration& r : Registrations()) {
        if (CompareTextCp1250(r.family, family) == 0) return r.path;
    }
    return {};
}

std::vector<std::string> RegisteredFontFamilies() {
    std::vector<std::string> families;
    for (const Registration& r : Registrations()) families.push_back(r.family);
    return families;
}

}  // namespace platform
