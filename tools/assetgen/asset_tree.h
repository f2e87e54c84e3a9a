#pragma once
// The folder tree an archive is packed from: asset names such as
// "i\layout\bg_ramka.png" become files under the tree's root.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

// A label of a written picture. In a picture the generator chose its ink
// and ground; a watermark or a mask holds the label's coverage alone (black
// on white), and the scene decides the colours it shows in.
struct WrittenText {
    std::string picture;  // where the label can be seen: the picture, or the watermark or mask
    bool coverageOnly = false;
    DrawnText text;
};

class AssetTree {
public:
    explicit AssetTree(std::string root) : root_(std::move(root)) {}

    // name: an asset name with backslashes. Pictures are encoded by the
    // name's extension.
    void Write(const std::string& name, const Raster& picture);
    // The canvas as a colour picture, or as a watermark (its coverage), with
    // the labels set on it noted.
    void Write(const std::string& name, const Canvas& canvas);
    void WriteInk(const std::string& name, const Canvas& canvas);
    // A picture shown through its mask, drawn on a black ground: its
    // straight colours and its mask.
    void WriteMasked(const std::string& name, const std::string& maskName, const Canvas& canvas);
    void WriteBytes(const std::string& name, std::span<const uint8_t> bytes);
    void WriteText(const std::string& name, const std::string& text);

    const std::string& Root() const { return root_; }
    const std::vector<std::string>& Written() const { return written_; }
    const std::vector<WrittenText>& Texts() const { return texts_; }

private:
    std::string PathOf(const std::string& name);
    void NoteTexts(const std::string& name, const Canvas& canvas, bool coverageOnly);

    std::string root_;
    std::vector<std::string> written_;
    std::vector<WrittenText> texts_;
};

}  // namespace assetgen
