#pragma once
// TiRects: an ordered set of rectangles, used for dirty areas. Include keeps
// the members from overlapping, so every pixel of the union is repainted
// once (with one small exception noted in rects.cpp).
#include <cstddef>
#include <vector>

#include "platform/rect.h"

class TiRects {
public:
    // Appends a copy of r; empty rectangles are ignored.
    void Add(const TiRect& r);
    // Adds the parts of r not yet covered, so that the set covers the union of
    // what it held and r. Held entries are never cut, only removed when r
    // covers them.
    void Include(const TiRect& r);
    // Includes the parts of r that lie outside e.
    void IncludeExcept(const TiRect& r, const TiRect& e);
    // Takes e out of the set: every member e overlaps gives way to its parts
    // outside e, which overlap neither one another nor e, so a set without
    // overlaps keeps none.
    void Exclude(const TiRect& e);

    // Index errors raise platform::Exception.
    void Delete(int index);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    TiRect Get(int index) const;
    void Put(int index, const TiRect& r);

    std::vector<TiRect>::const_iterator begin() const { return items_.begin(); }
    std::vector<TiRect>::const_iterator end() const { return items_.end(); }

private:
    void CheckIndex(int index) const;

    std::vector<TiRect> items_;
};
