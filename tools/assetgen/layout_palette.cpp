#include "tools/assetgen/layout.h"

namespace assetgen {

void WritePalettePictures(AssetTree&, TextRenderer&) {}

}  // namespace assetgen
