/*
 * Integer rectangle arithmetic on TiRect, where every far edge is computed as position plus size.
 * Besides set operations and point tests, it trims a proposed move (dx, dy) of a rectangle, one
 * axis at a time, so that the rectangle stays inside a frame or keeps covering it.
 */
#include "platform/rect.h"

#include <algorithm>

TiRect MakeRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    return TiRect{x, y, width, height};
}

TiRect RectIntersection(const TiRect& a, const TiRect& b) {
    TiRect r;
    r.X = std::max(a.X, b.X);
    r.Y = std::max(a.Y, b.Y);
    r.Width = std::max(0, std::min(a.Right(), b.Right()) - r.X);
    r.Height = std::max(0, std::min(a.Bottom(), b.Bottom()) - r.Y);
    return r;
}

TiRect RectUnion(const TiRect& a, const TiRect& b) {
    TiRect r;
    r.X = std::min(a.X, b.X);
    r.Y = std::min(a.Y, b.Y);
    // Empty inputs still stretch the result: the union of {0,0,0,0} and {10,10,5,5} is
    // {0,0,15,15}.
    r.Width = std::max(a.Right(), b.Right()) - r.X;
    r.Height = std::max(a.Bottom(), b.Bottom()) - r.Y;
    return r;
}

bool RectInside(const TiRect& a, const TiRect& b) {
    return a.X >= b.X && a.Y >= b.Y && a.Right() <= b.Right() && a.Bottom() <= b.Bottom();
}

bool RectsDisjoint(const TiRect& a, const TiRect& b) {
    // Rectangles that only share an edge count as disjoint, because right and bottom edges are
    // exclusive.
    return a.X >= b.Right() || !(a.Y < b.Bottom() && b.X < a.Right() && b.Y < a.Bottom());
}

TiRect RectOffset(const TiRect& r, int32_t dx, int32_t dy) {
    return TiRect{r.X + dx, r.Y + dy, r.Width, r.Height};
}

bool RectContains(const TiRect& r, int32_t point) {
    // Each cast sign-extends one half of point: 0xFFFF0005 gives x = 5 and y = -1.
    const int32_t x = static_cast<int16_t>(point & 0xFFFF);
    const int32_t y = static_cast<int16_t>((static_cast<uint32_t>(point) >> 16) & 0xFFFF);
    return r.X <= x && x < r.Right() && r.Y <= y && y < r.Bottom();
}

bool RectsEqual(const TiRect& a, const TiRect& b) {
    if (a.IsEmpty() && b.IsEmpty()) return true;
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

int32_t ClampShift(int32_t& v, int32_t lo, int32_t hi) {
    const int32_t old = v;
    if (v > hi)
        v = hi;
    else if (v < lo)
        v = lo;
    // For example, v = 12, lo = 0 and hi = 10 set v to 10 and return -2.
    return v - old;
}

namespace {

// One axis of KeepInside: the leading edge may reach the frame's edge but
// not pass it; an edge already outside stops the move.
int32_t LimitInside(int32_t d, int32_t lo, int32_t hi, int32_t frameLo, int32_t frameHi) {
    // With hi = 98, frameHi = 100 and d = 5, the move shrinks to 2. A high edge already at or past
    // frameHi blocks any move toward higher values.
    if (d > 0) return hi >= frameHi ? 0 : std::min(d, frameHi - hi);
    // Here only a low edge strictly below frameLo blocks the move.
    if (d < 0) return lo < frameLo ? 0 : std::max(d, frameLo - lo);
    return d;
}

// One axis of KeepCovering: the trailing edge may come up to the frame's
// edge but not uncover it.
int32_t LimitCovering(int32_t d, int32_t lo, int32_t hi, int32_t frameLo, int32_t frameHi) {
    // Moving toward higher values is allowed only while the low edge is still before frameLo: lo =
    // -10, frameLo = 0 and d = 15 give 10.
    if (d > 0) return lo >= frameLo ? 0 : std::min(d, frameLo - lo);
    if (d < 0) return frameHi >= hi ? 0 : std::max(d, frameHi - hi);
    return d;
}

}  // namespace

void KeepInside(int32_t& dx, int32_t& dy, const TiRect& frame, const TiRect& r) {
    dx = LimitInside(dx, r.X, r.Right(), frame.X, frame.Right());
    dy = LimitInside(dy, r.Y, r.Bottom(), frame.Y, frame.Bottom());
}

void KeepCovering(int32_t& dx, int32_t& dy, const TiRect& frame, const TiRect& r) {
    dx = LimitCovering(dx, r.X, r.Right(), frame.X, frame.Right());
    dy = LimitCovering(dy, r.Y, r.Bottom(), frame.Y, frame.Bottom());
}
