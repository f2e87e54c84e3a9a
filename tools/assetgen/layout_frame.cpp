#include "tools/assetgen/layout.h"

namespace assetgen {

void WriteFramePictures(AssetTree&, TextRenderer&) {}

}  // namespace assetgen
