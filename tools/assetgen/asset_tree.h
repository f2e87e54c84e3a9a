#pragma once
// The folder tree an archive is packed from: asset names such as
// "i\layout\bg_ramka.png" become files under the tree's root.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/assetgen/raster.h"

namespace assetgen {

class AssetTree {
public:
    explicit AssetTree(std::string root) : root_(std::move(root)) {}

    // name: an asset name with backslashes. Pictures are encoded by the
    // name's extension.
    void Write(const std::string& name, const Raster& picture);
    void WriteBytes(const std::string& name, std::span<const uint8_t> bytes);
    void WriteText(const std::string& name, const std::string& text);

    const std::string& Root() const { return root_; }
    const std::vector<std::string>& Written() const { return written_; }

private:
    std::string PathOf(const std::string& name);

    std::string root_;
    std::vector<std::string> written_;
};

}  // namespace assetgen
