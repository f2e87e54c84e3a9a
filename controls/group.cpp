/*
 * Implements the group, which keeps a list of member controls it refers to but does not own, loads
 * them when it is shown and moves them with itself. A move enters through SetBounds, ScrollBy or
 * SetScrollX/Y and reaches ScrollMembersBy. There ConstrainMembers may first narrow the step,
 * every member is shifted, and the step is added to the scroll offsets. A self-scrolling group is
 * then moved under move_guard_, so the nested SetBounds does not scroll the members a second time.
 * Clip changes invalidate the enclosing container only over the area that changed.
 */
#include "controls/group.h"

#include <algorithm>

#include "controls/container.h"
#include "controls/win_control.h"

TiGroup* GroupOf(const platform::Control* control) {
    if (auto* c = dynamic_cast<const TiControl*>(control)) return c->Group();
    if (auto* w = dynamic_cast<const TiWinControl*>(control)) return w->Group();
    return nullptr;
}

TiGroup::TiGroup(platform::Component* owner) : TiControl(owner) {}

// Members are loaded only while the group itself is effectively visible, so a hidden group leaves
// its members unloaded. Only TiControl members are asked to load here.
void TiGroup::LoadIfShown() {
    TiControl::LoadIfShown();
    if (!EffectivelyVisible(this)) return;
    for (platform::Control* member : members_) {
        if (auto* control = dynamic_cast<TiControl*>(member)) control->LoadIfShown();
    }
}

// The loop takes the front member on each pass and runs until members_ is empty. A member of
// neither framework kind is erased directly.
TiGroup::~TiGroup() {
    BeginDestruction();
    // Members leave through their own Group property.
    while (!members_.empty()) {
        platform::Control* member = members_.front();
        if (auto* c = dynamic_cast<TiControl*>(member)) {
            c->SetGroup(nullptr);
        } else if (auto* w = dynamic_cast<TiWinControl*>(member)) {
            w->SetGroup(nullptr);
        } else {
            members_.erase(members_.begin());
        }
    }
}

// A control already in the list is ignored, so each control appears at most once and keeps its
// first position.
void TiGroup::AddMember(platform::Control* control) {
    if (std::find(members_.begin(), members_.end(), control) == members_.end()) members_.push_back(control);
}

// Removing a control that is not a member does nothing.
void TiGroup::RemoveMember(platform::Control* control) {
    const auto it = std::find(members_.begin(), members_.end(), control);
    if (it != members_.end()) members_.erase(it);
}

// The union is seeded with the first member's bounds, so the empty default rect never enters it.
// An empty group yields that empty rect.
TiRect TiGroup::MembersBounds() const {
    if (members_.empty()) return {};
    TiRect r = members_.front()->BoundsRect();
    for (const platform::Control* m : members_) r = RectUnion(r, m->BoundsRect());
    return r;
}

// GroupClipRect is relative to the group, so it is offset by Left and Top before the intersection.
// For example, a clip rect at (0,0) on a group at (20,30) starts at (20,30).
TiRect TiGroup::GetClipRect() const {
    TiRect r = GetVisibleRect();
    if (group_clip_) r = RectIntersection(r, RectOffset(group_clip_rect_, Left(), Top()));
    return r;
}

// Narrows dx and dy in place. With slInside the moving rect is kept inside the area, with
// slOutside it is kept covering the area, and any other border leaves the step unchanged. With
// ScrollMembers, the union of the members is limited against the group's bounds. A self-scrolling
// group is limited against its own group's bounds, or else against the parent's width and height
// (0 by 0 without a parent).
void TiGroup::ConstrainMembers(int& dx, int& dy, TiScrollBorder border) {
    auto limit = [&](const TiRect& area, const TiRect& moving) {
        if (border == slInside) KeepInside(dx, dy, area, moving);
        if (border == slOutside) KeepCovering(dx, dy, area, moving);
    };
    if (scroll_members_ && !members_.empty()) limit(BoundsRect(), MembersBounds());
    if (ScrollSelf()) {
        const TiRect area = Group() ? Group()->BoundsRect()
                                    : MakeRect(0, 0, Parent() ? Parent()->Width() : 0, Parent() ? Parent()->Height() : 0);
        limit(area, BoundsRect());
    }
}

// dx and dy may be narrowed, and the caller sees the narrowed step.
void TiGroup::ScrollMembersBy(int& dx, int& dy, TiScrollBorder border) {
    if (move_guard_) return;
    ConstrainMembers(dx, dy, border);
    // The loop runs over a copy, so a change to members_ made during a member's SetBounds cannot
    // disturb it.
    const std::vector<platform::Control*> members = members_;
    for (platform::Control* m : members) m->SetBounds(m->Left() + dx, m->Top() + dy, m->Width(), m->Height());
    scroll_x_ += dx;
    scroll_y_ += dy;
    // The guard makes the nested TiGroup::SetBounds return at once from ScrollMembersBy, so the
    // members, already moved, are not moved twice.
    if (ScrollSelf()) {
        move_guard_ = true;
        SetBounds(Left() + dx, Top() + dy, Width(), Height());
        move_guard_ = false;
    }
    // The event receives the step after it has been narrowed.
    if (OnScrollGroup) OnScrollGroup(this, dx, dy);
}

// dx and dy are taken before the base call changes Left and Top. For example, a move of left from
// 10 to 25 gives dx 15, and each member moves 15 to the right without any limit (slNone).
void TiGroup::SetBounds(int left, int top, int width, int height) {
    int dx = left - Left();
    int dy = top - Top();
    TiControl::SetBounds(left, top, width, height);
    // A group being read is placed where it was declared: it has no members
    // yet, and the move is no scroll (ScrollX and ScrollY are read as
    // declared).
    if (!Loading()) ScrollMembersBy(dx, dy, slNone);
}

// The base call may narrow the step first. The members then follow that step and are limited again
// by the same border.
void TiGroup::ScrollBy(int& dx, int& dy, TiScrollBorder border) {
    TiControl::ScrollBy(dx, dy, border);
    if (scroll_members_) ScrollMembersBy(dx, dy, border);
}

bool TiGroup::CanScroll() const { return TiControl::CanScroll() || scroll_members_; }

// scroll_x_ is assigned after the move, so it ends exactly at value. This also covers a load, or a
// guarded call, in which nothing moves. For example, going from 0 to 40 shifts the members 40 to
// the right.
void TiGroup::SetScrollX(int value) {
    if (value == scroll_x_) return;
    int dx = value - scroll_x_;
    int dy = 0;
    if (!Loading()) ScrollMembersBy(dx, dy, slNone);
    scroll_x_ = value;
}

void TiGroup::SetScrollY(int value) {
    if (value == scroll_y_) return;
    int dx = 0;
    int dy = value - scroll_y_;
    if (!Loading()) ScrollMembersBy(dx, dy, slNone);
    scroll_y_ = value;
}

// Two rects that both lack area count as equal, so switching from one empty rect to another does
// nothing. Invalidation happens only while GroupClip is on. Each InvalidateAreaExcept call gets
// one area, offset into the group's position, with the other as its exception, which covers both
// what was revealed and what was hidden.
void TiGroup::SetGroupClipRect(const TiRect& r) {
    const bool both_empty = (r.Width < 1 || r.Height < 1) && (group_clip_rect_.Width < 1 || group_clip_rect_.Height < 1);
    if ((r.X == group_clip_rect_.X && r.Y == group_clip_rect_.Y && r.Width == group_clip_rect_.Width &&
         r.Height == group_clip_rect_.Height) ||
        both_empty)
        return;
    const TiRect old = group_clip_rect_;
    group_clip_rect_ = r;
    if (!group_clip_) return;
    if (TiContainer* container = FindContainer()) {
        const TiRect now = RectOffset(r, Left(), Top());
        const TiRect before = RectOffset(old, Left(), Top());
        container->InvalidateAreaExcept(now, before);
        container->InvalidateAreaExcept(before, now);
    } else {
        Invalidate();
    }
}

// On a toggle, the container is invalidated over the group's bounds except the clip rect, which is
// the area that clipping hides or reveals. Without a container, the plain control invalidation is
// used.
void TiGroup::SetGroupClip(bool value) {
    if (value == group_clip_) return;
    group_clip_ = value;
    if (TiContainer* container = FindContainer()) {
        container->InvalidateAreaExcept(BoundsRect(), RectOffset(group_clip_rect_, Left(), Top()));
    } else {
        platform::Control::Invalidate();
    }
}
