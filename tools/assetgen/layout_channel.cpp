#include "tools/assetgen/layout.h"

namespace assetgen {

void WriteChannelPictures(AssetTree&, TextRenderer&) {}

}  // namespace assetgen
