#pragma once
// TiRect: the rectangle of the whole pixel engine. Width and Height are
// sizes, not edges; Right and Bottom are derived, never stored. A rectangle
// with a size of zero or less is empty.
#include <cstdint>

struct TiRect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    int32_t Right() const { return X + Width; }
    int32_t Bottom() const { return Y + Height; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

TiRect MakeRect(int32_t x, int32_t y, int32_t width, int32_t height);

// The common part; never negative sizes (two far-apart rectangles give 0 x 0).
TiRect RectIntersection(const TiRect& a, const TiRect& b);
// The bounding rectangle; empty inputs take part like any other.
TiRect RectUnion(const TiRect& a, const TiRect& b);
// a lies inside b (edges may touch).
bool RectInside(const TiRect& a, const TiRect& b);
bool RectsDisjoint(const TiRect& a, const TiRect& b);
TiRect RectOffset(const TiRect& r, int32_t dx, int32_t dy);
// point packs x in its low 16 bits and y in its high 16 bits, both signed,
// as mouse messages carry a position.
bool RectContains(const TiRect& r, int32_t point);
// Two empty rectangles are equal whatever their fields.
bool RectsEqual(const TiRect& a, const TiRect& b);

// Clamps v into lo..hi, testing the upper bound first (so hi wins when
// lo > hi); returns how far v moved.
int32_t ClampShift(int32_t& v, int32_t lo, int32_t hi);

// Shorten a move (dx, dy) of r so that r stays inside frame.
void KeepInside(int32_t& dx, int32_t& dy, const TiRect& frame, const TiRect& r);
// Shorten a move (dx, dy) of r, larger than frame, so that r keeps covering it.
void KeepCovering(int32_t& dx, int32_t& dy, const TiRect& frame, const TiRect& r);
