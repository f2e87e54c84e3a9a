#pragma once
// TFont in the class registry, so a declaration can set a control's font:
//   Font.Name = 'Tahoma'
//   Font.Height = -9
//   Font.Style = [fsBold]
//   Font.Color = 9737364
//   Font.Charset = EASTEUROPE_CHARSET
// A control publishes its font with PublishedObject and the class info
// returned here.
#include "platform/class_registry.h"

namespace platform {

// Registers "TFont" once; later calls return the same class info.
const ClassInfo& RegisterFontClass(ClassRegistry& registry);

}  // namespace platform
