#pragma once
// tsCover: a wipe. The new picture replaces the old one in place from the
// Direction side, with a solid band of Color, Size pixels wide, running
// ahead of the edge.
#include "animation/transition_cache.h"

class TiTransitionCover : public TiTransitionCache {
public:
    TiDirection Direction = idLeft;
    int Size = 0;
    TColor Color = clBlack;

    void SetStep(int step) override;
};
