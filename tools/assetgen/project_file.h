#pragma once
// The project file "i\projekt\projekt.i": the author list and the project
// records in the presentation's binary layout (little-endian integers,
// strings as a 32-bit length and code page 1250 bytes).
#include <cstdint>
#include <vector>

#include "tools/assetgen/design.h"

namespace assetgen {

// One author list and one project record.
std::vector<uint8_t> ProjectFileBytes(const Design& design);

}  // namespace assetgen
