#pragma once
// Gentle procedural texture of the channel surfaces: tile courses, board and
// paving joints, brick courses, a faint grain on plaster. A factor within
// 0.88..1.0 applied to the shading after the tone curve, so the recoloured
// materials read as materials. It touches the shading picture only, never
// the channel masks.
#include "tools/assetgen/house/channels.h"
#include "tools/assetgen/house/vec3.h"

namespace house {

double TextureFactor(const Surface& surface, Vec3 point, Vec3 normal);

}  // namespace house
