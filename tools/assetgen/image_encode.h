#pragma once
// JPEG and PNG writers for the asset generator's pictures, over libjpeg and
// libpng. The output depends only on the pixels and the settings (no time
// stamps, integer DCT), so the generated assets repeat byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/raster.h"

namespace assetgen {

// quality 1..100. Colour pictures keep full chroma resolution (no
// subsampling): the shading picture is multiplied pixel by pixel.
std::vector<uint8_t> EncodeJpeg(const Raster& picture, int quality);
// Grey, RGB or RGBA with straight alpha; an RGB picture of at most 256
// colours is written with a palette (the same pixels, faster to decode).
std::vector<uint8_t> EncodePng(const Raster& picture);

// Encodes by the file name's extension (".jpg" or ".png") and writes the file.
void WritePicture(const std::string& path, const Raster& picture, int jpegQuality = 95);

}  // namespace assetgen
