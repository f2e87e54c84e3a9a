#include "tools/assetgen/layout.h"

namespace assetgen {

void WriteMenuPictures(AssetTree&, TextRenderer&) {}

}  // namespace assetgen
