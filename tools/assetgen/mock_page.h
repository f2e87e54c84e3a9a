#pragma once
// A mock-up of the presentation's start window made from the archives: the
// frame, the front view, the menu strip, the channel and composition columns
// and, when asked, the palette panel of a selected channel, each picture at
// its place in the scene and drawn the way its control draws it. It shows
// the pictures together, as a person sees them.
#include <string>

#include "tools/assetgen/raster.h"

namespace assetgen {

enum class MockPalette { kNone, kTable, kWheel };

// dir: an absolute folder with DATA1.idata and DATA3.idata (and EMBED6 for the texts).
Raster MockStartWindow(const std::string& dir, MockPalette palette);

}  // namespace assetgen
