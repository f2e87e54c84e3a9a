// assetgen: writes the presentation's assets.
//
//   assetgen layout TREE FONT         the archive trees: TREE/DATA1 (layout pictures and the two
//                                     colour tables, emptied first) and TREE/DATA3/i/projekt/projekt.i;
//                                     labels are set with FONT
//   assetgen cursors DIR              the ten cursors as DIR/<resource name>.png, 32 x 32 RGBA
//   assetgen font SOURCE OUT FAMILY   SOURCE (TrueType) renamed to the family FAMILY
//   assetgen icons DIR                the program's icon as DIR/<N>x<N>.png for each theme size
//                                     and DIR/scalable.svg
//   assetgen --contact-sheet OUT.png DIR
//                                     every picture of DIR (a folder tree or .idata archives) on one
//                                     sheet, with the front view in every ready-made composition
//
// The house views come from house-render. The output depends only on the
// sources: the same sources give the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/exception.h"
#include "platform/files.h"
#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/asset_tree.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/cursor_shapes.h"
#include "tools/assetgen/design.h"
#include "tools/assetgen/font_rename.h"
#include "tools/assetgen/image_encode.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/project_file.h"
#include "tools/assetgen/tables.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen layout TREE FONT\n"
                 "       assetgen cursors DIR\n"
                 "       assetgen font SOURCE OUT FAMILY\n"
                 "       assetgen icons DIR\n"
                 "       assetgen --contact-sheet OUT.png DIR\n");
    return 2;
}

void WriteLayout(const std::string& root, const std::string& font) {
    // DATA1 belongs to this command alone: emptied, so no stale picture is packed.
    std::filesystem::remove_all(root + "/DATA1");
    assetgen::AssetTree data1(root + "/DATA1");
    data1.WriteText("i\\layout\\paleta.i", assetgen::PaletteText());
    data1.WriteText("i\\layout\\kompozycje.i", assetgen::CompositionsText());
    assetgen::TextRenderer text(font);
    assetgen::WriteLayoutPictures(data1, text);

    assetgen::AssetTree data3(root + "/DATA3");
    data3.WriteBytes("i\\projekt\\projekt.i", assetgen::ProjectFileBytes(assetgen::TheDesign()));
}

void WriteCursors(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const assetgen::CursorPicture& cursor : assetgen::DrawCursors())
        assetgen::WritePicture(dir + "/" + cursor.name + ".png", cursor.picture);
}

void WriteIcons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const int size : assetgen::AppIconSizes())
        assetgen::WritePicture(dir + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png",
                               assetgen::DrawAppIcon(size));
    const std::string svg = assetgen::AppIconSvg();
    platform::WriteFileBytes(dir + "/scalable.svg", {reinterpret_cast<const uint8_t*>(svg.data()), svg.size()});
}

void WriteFont(const std::string& source, const std::string& out, const std::string& family) {
    const std::vector<uint8_t> renamed = assetgen::RenameFontFamily(platform::ReadFileBytes(source), family);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    platform::WriteFileBytes(out, renamed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "layout" && argc == 4)
            WriteLayout(argv[2], argv[3]);
        else if (command == "cursors" && argc == 3)
            WriteCursors(argv[2]);
        else if (command == "icons" && argc == 3)
            WriteIcons(argv[2]);
        else if (command == "font" && argc == 5)
            WriteFont(argv[2], argv[3], argv[4]);
        else if (command == "--contact-sheet" && argc == 4)
            assetgen::WriteContactSheet(argv[2], argv[3]);
        else
            return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
