#pragma once
// TiGroup: a windowless control that draws nothing and gathers other
// controls. It clips its members to its bounds (and, with GroupClip, to
// GroupClipRect), hides them with itself and moves them together. Members
// keep their page as parent; the group only refers to them.
#include <vector>

#include "controls/control.h"

class TiGroup : public TiControl {
public:
    explicit TiGroup(platform::Component* owner = nullptr);
    ~TiGroup() override;

    TiScrollEvent OnScrollGroup;
    bool GroupClip() const { return group_clip_; }
    void SetGroupClip(bool value);
    bool ScrollMembers() const { return scroll_members_; }
    void SetScrollMembers(bool value) { scroll_members_ = value; }
    int ScrollX() const override { return scroll_x_; }
    int ScrollY() const override { return scroll_y_; }
    void SetScrollX(int value) override;
    void SetScrollY(int value) override;
    const TiRect& GroupClipRect() const { return group_clip_rect_; }
    void SetGroupClipRect(const TiRect& r);

    // Members: controls of both kinds, in order of joining.
    void AddMember(platform::Control* control);
    void RemoveMember(platform::Control* control);
    int MemberCount() const { return static_cast<int>(members_.size()); }
    platform::Control* Member(int index) const { return members_.at(static_cast<size_t>(index)); }
    TiRect MembersBounds() const;

    // The group's visible rectangle, narrowed by GroupClipRect while GroupClip is set.
    virtual TiRect GetClipRect() const;
    void ConstrainMembers(int& dx, int& dy, TiScrollBorder border);
    void ScrollMembersBy(int& dx, int& dy, TiScrollBorder border);

    void Paint(TiBitmap24&) override {}
    void LoadIfShown() override;
    void SetBounds(int left, int top, int width, int height) override;
    void ScrollBy(int& dx, int& dy, TiScrollBorder border) override;
    bool CanScroll() const override;

private:
    std::vector<platform::Control*> members_;
    bool scroll_members_ = false;
    int scroll_x_ = 0;
    int scroll_y_ = 0;
    bool move_guard_ = false;
    bool group_clip_ = false;
    TiRect group_clip_rect_;
};

// The group of a framework control of either kind (nullptr for others).
TiGroup* GroupOf(const platform::Control* control);
