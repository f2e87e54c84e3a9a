#pragma once
// How a drag or scroll step is limited: not at all, so that the moving
// rectangle stays inside its frame, or so that it keeps covering it.
enum TiScrollBorder { slNone, slInside, slOutside };
