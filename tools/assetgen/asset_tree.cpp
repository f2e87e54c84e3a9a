/*
 * Maps backslashed asset names to files under the root, writing pictures, bytes and text there,
 * and records each name written plus each label with the picture it can be seen in. Every write
 * goes through PathOf, so folders are made and names are recorded in call order.
 */
#include "tools/assetgen/asset_tree.h"

#include <filesystem>

#include "platform/files.h"
#include "tools/assetgen/image_encode.h"

namespace assetgen {

// Turns the name into a path and, as a side effect, creates its folders and records the name as
// given, backslashes kept; e.g. "i\layout\paleta.i" under root "T" becomes "T/i/layout/paleta.i".
std::string AssetTree::PathOf(const std::string& name) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::string path = root_ + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    written_.push_back(name);
    return path;
}

void AssetTree::Write(const std::string& name, const Raster& picture) { WritePicture(PathOf(name), picture); }

void AssetTree::Write(const std::string& name, const Canvas& canvas) {
    Write(name, canvas.Picture());
    NoteTexts(name, canvas, false);
}

void AssetTree::WriteInk(const std::string& name, const Canvas& canvas) {
    Write(name, canvas.Ink());
    NoteTexts(name, canvas, true);
}

void AssetTree::WriteMasked(const std::string& name, const std::string& maskName, const Canvas& canvas) {
    // Both files are recorded in Written, the picture first.
    Write(name, canvas.StraightPicture());
    Write(maskName, canvas.Mask());
    // A label over the mask's clear part is seen only as its coverage.
    for (const DrawnText& text : canvas.Texts())
        texts_.push_back(text.onPaintedGround ? WrittenText{name, false, text} : WrittenText{maskName, true, text});
}

void AssetTree::NoteTexts(const std::string& name, const Canvas& canvas, bool coverageOnly) {
    for (const DrawnText& text : canvas.Texts()) texts_.push_back({name, coverageOnly, text});
}

void AssetTree::WriteBytes(const std::string& name, std::span<const uint8_t> bytes) {
    platform::WriteFileBytes(PathOf(name), bytes);
}

void AssetTree::WriteText(const std::string& name, const std::string& text) {
    WriteBytes(name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace assetgen
