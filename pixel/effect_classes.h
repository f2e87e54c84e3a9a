#pragma once
// The effect classes in the class registry, with their published properties
// and defaults, so that a declaration can set for example
//   Effect.Bitmap.FileName = 'i\layout\a.png'
//   Effect.Mask.Alpha = 128
//   Effect.FX.FXData = ( 'TiFXInvert:' )
// An owner publishes its effect with PublishedObject and the class info
// registered here under "TiEffect" (or "TiEffectBitmap" for a lone picture).
#include "platform/class_registry.h"
#include "platform/published_color.h"

// Registers TiEffectBitmap, TiEffectMask, TiEffectFX and TiEffect.
void RegisterEffectClasses(platform::ClassRegistry& registry);

