#pragma once
// The arithmetic of the chrome's hover pulse and of its display colours.
// Each channel has an animation state s: 0 is at rest, 1 is the moment the
// pointer came over it, 2..13 the pulse cycle while it stays, negative
// states the fade back to rest after the pointer has left.
#include <cstdint>

#include "platform/color.h"

// The highlight amount painted in state s.
double ChromeHoverAmount(int32_t s);
// The state a pulsing channel fades from when the pointer leaves it; states
// at rest or already fading stay.
int32_t ChromeFadeState(int32_t s);
// The state one director tick after s (s not 0): the fade ends at rest, the
// pulse cycle wraps round.
int32_t ChromeNextState(int32_t s);
// The colour painted for a channel of the given colour and highlight: each
// component moves by highlight x 128 (rounded to the even neighbour on a
// tie, clamped), towards white for a dark colour and towards black for a
// light one (HSV value above 50).
TColor ChromeDisplayColor(TColor color, double highlight);
