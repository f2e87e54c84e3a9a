#pragma once
// The layout pictures of the presentation's archive "DATA1", every one at
// the size of the control that shows it, under the names the scene gives.
// Masks are black where the picture shows; watermark pictures black where
// their colour is painted.
#include "tools/assetgen/asset_tree.h"
#include "tools/assetgen/text_render.h"

namespace assetgen {

void WriteFramePictures(AssetTree& tree, TextRenderer& text);       // frame, header, footer, close
void WriteMenuPictures(AssetTree& tree, TextRenderer& text);        // menu rule, captions, contact
void WriteChannelPictures(AssetTree& tree, TextRenderer& text);     // channel buttons
void WriteCompositionPictures(AssetTree& tree, TextRenderer& text); // composition labels, swatches, save
void WritePalettePictures(AssetTree& tree, TextRenderer& text);     // palette panels, wheel, sampler
void WriteRotationPictures(AssetTree& tree, TextRenderer& text);    // mode buttons, transport panel

inline void WriteLayoutPictures(AssetTree& tree, TextRenderer& text) {
    WriteFramePictures(tree, text);
    WriteMenuPictures(tree, text);
    WriteChannelPictures(tree, text);
    WriteCompositionPictures(tree, text);
    WritePalettePictures(tree, text);
    WriteRotationPictures(tree, text);
}

}  // namespace assetgen
