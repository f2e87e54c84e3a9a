#include "platform/rects.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/exception.h"

namespace {

// The parts of p outside e, in the order top, left, right, bottom. The top
// piece spans p's full width; left and right span what is left of p below
// it, down to p's bottom, so they may overlap the bottom piece (that area
// is then merely repainted twice). Pieces may have zero size.
struct Pieces {
    std::array<TiRect, 4> items;
    int count = 0;
    void Push(const TiRect& r) { items[count++] = r; }
};

Pieces CutAround(TiRect p, const TiRect& e) {
    Pieces pieces;
    if (e.Y >= p.Y) {
        pieces.Push(TiRect{p.X, p.Y, p.Width, e.Y - p.Y});
        p.Height -= e.Y - p.Y;
        p.Y = e.Y;
    }
    if (e.X >= p.X) pieces.Push(TiRect{p.X, p.Y, e.X - p.X, p.Height});
    if (p.Right() >= e.Right()) pieces.Push(TiRect{e.Right(), p.Y, p.Right() - e.Right(), p.Height});
    if (p.Bottom() >= e.Bottom()) pieces.Push(TiRect{p.X, e.Bottom(), p.Width, p.Bottom() - e.Bottom()});
    return pieces;
}

}  // namespace

void TiRects::Add(const TiRect& r) {
    if (r.IsEmpty()) return;
    items_.push_back(r);
}

void TiRects::Include(const TiRect& r) {
    if (r.IsEmpty()) return;
    std::vector<TiRect> pending{r};
    size_t i = 0;
    while (i < items_.size()) {
        const TiRect held = items_[i];
        bool heldRemoved = false;
        size_t j = 0;
        while (j < pending.size()) {
            const TiRect piece = pending[j];
            if (RectsDisjoint(held, piece)) {
                ++j;
            } else if (RectInside(held, piece)) {
                // r covers this entry: drop it and look at the one that moves up.
                items_.erase(items_.begin() + static_cast<ptrdiff_t>(i));
                heldRemoved = true;
                break;
            } else if (RectInside(piece, held)) {
                pending.erase(pending.begin() + static_cast<ptrdiff_t>(j));
            } else {
                // Replace the piece by its parts outside the held entry; the
                // first of them takes its place and is looked at again.
                const Pieces parts = CutAround(piece, held);
                bool replaced = false;
                for (int k = 0; k < parts.count; ++k) {
                    if (parts.items[k].Height <= 0) continue;
                    if (!replaced) {
                        pending[j] = parts.items[k];
                        replaced = true;
                    } else {
                        pending.push_back(parts.items[k]);
                    }
                }
                if (!replaced) pending.erase(pending.begin() + static_cast<ptrdiff_t>(j));
            }
        }
        if (!heldRemoved) ++i;
    }
    for (const TiRect& piece : pending) Add(piece);
}

void TiRects::IncludeExcept(const TiRect& r, const TiRect& e) {
    if (r.IsEmpty() || RectInside(r, e)) return;
    if (RectIntersection(r, e).IsEmpty()) {
        Include(r);
        return;
    }
    const Pieces parts = CutAround(r, e);
    for (int k = 0; k < parts.count; ++k) Include(parts.items[k]);
}

void TiRects::Exclude(const TiRect& e) {
    if (e.IsEmpty()) return;
    std::vector<TiRect> kept;
    for (const TiRect& r : items_) {
        if (RectsDisjoint(r, e)) {
            kept.push_back(r);
            continue;
        }
        // The bands above and below e span r's width; the pieces beside e
        // only e's rows.
        const int32_t top = std::max(r.Y, e.Y);
        const int32_t bottom = std::min(r.Bottom(), e.Bottom());
        const TiRect parts[] = {{r.X, r.Y, r.Width, top - r.Y},
                                {r.X, top, e.X - r.X, bottom - top},
                                {e.Right(), top, r.Right() - e.Right(), bottom - top},
                                {r.X, bottom, r.Width, r.Bottom() - bottom}};
        for (const TiRect& part : parts) {
            if (!part.IsEmpty()) kept.push_back(part);
        }
    }
    items_ = std::move(kept);
}

void TiRects::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

void TiRects::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

TiRect TiRects::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
}

void TiRects::Put(int index, const TiRect& r) {
    CheckIndex(index);
    items_[static_cast<size_t>(index)] = r;
}
