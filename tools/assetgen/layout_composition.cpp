#include "tools/assetgen/layout.h"

namespace assetgen {

void WriteCompositionPictures(AssetTree&, TextRenderer&) {}

}  // namespace assetgen
