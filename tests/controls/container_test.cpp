#include "controls/container.h"

#include <gtest/gtest.h>

#include "controls/group.h"
#include "pixel/bitmap.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "support/painted_form.h"

namespace {

// A control that fills its bounds with one colour and counts its paints.
class Swatch : public TiControl {
public:
    Swatch(platform::WinControl* parent, TiRect bounds, TColor color) : color_(color) {
        SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
        SetParent(parent);
    }
    void Paint(TiBitmap24& target) override {
        ++paints;
        painted_area += target.ClipRect().Width * target.ClipRect().Height;
        target.FillRect(BoundsRect(), color_);
    }
    int paints = 0;
    int painted_area = 0;

private:
    TColor color_;
};

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        form_.SetBounds(0, 0, 100, 80);
        page_ = new TiContainer(&form_);
        page_->SetLive(false);  // the tests compose by hand
        page_->SetBounds(0, 0, 100, 80);
        page_->SetColor(clWhite);
        page_->SetParent(&form_);
    }
    // A group at the page's corner, and a swatch of the page that belongs to it.
    TiGroup* AddGroup(int width, int height) {
        auto* group = new TiGroup(&form_);
        group->SetBounds(0, 0, width, height);
        group->SetParent(page_);
        return group;
    }
    Swatch* AddMember(TiGroup* group, TiRect bounds, TColor color) {
        auto* member = new Swatch(page_, bounds, color);
        member->SetOwner(&form_);
        member->SetGroup(group);
        return member;
    }
    TColor PixelAt(int x, int y) {
        const uint8_t* p = page_->Buffer()->PixelAddress(x, y);
        return RGBColor(p[2], p[1], p[0]);
    }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    PaintedForm form_;
    TiContainer* page_;  // owned by the form
};

TEST_F(ContainerTest, DirtyAreasComposeOnceAndOnlyWhereInvalidated) {
    // A new container composes its whole client area the first time.
    TiContainer fresh(nullptr);
    fresh.SetLive(false);
    fresh.SetBounds(0, 0, 100, 80);
    Swatch a(&fresh, MakeRect(10, 10, 30, 20), clRed);
    fresh.InvalidateArea(MakeRect(0, 0, 5, 5));
    fresh.Compose();
    EXPECT_EQ(a.painted_area, 30 * 20);

    a.painted_area = 0;
    fresh.InvalidateArea(MakeRect(10, 10, 0, 5));
    fresh.InvalidateArea(MakeRect(200, 200, 10, 10));
    EXPECT_EQ(fresh.Dirty().Count(), 0);
    fresh.Compose();
    EXPECT_EQ(a.painted_area, 0);

    // Two overlapping areas: the second is cut by the first; only where its
    // right and bottom pieces overlap (10 x 10) is anything painted twice.
    fresh.InvalidateArea(MakeRect(0, 0, 20, 20));
    fresh.InvalidateArea(MakeRect(10, 10, 20, 20));
    EXPECT_EQ(a.painted_area, 0);  // not live: nothing composed yet
    fresh.SetLive(true);           // composes and presents in one pass
    EXPECT_EQ(a.painted_area, 10 * 10 + 20 * 10 + 20 * 10);
    a.SetParent(nullptr);
}

TEST_F(ContainerTest, LaterControlsCoverEarlierOnesAndGroupsClipTheirMembers) {
    auto* group = new TiGroup(&form_);
    group->SetBounds(0, 0, 50, 40);
    group->SetParent(page_);
    auto* under = new Swatch(page_, MakeRect(10, 10, 60, 30), clRed);
    auto* over = new Swatch(page_, MakeRect(30, 20, 60, 30), clBlue);
    under->SetOwner(&form_);
    over->SetOwner(&form_);
    over->SetGroup(group);  // partly outside the group: drawn only inside it
    page_->InvalidateAll();
    page_->Compose();
    EXPECT_EQ(PixelAt(35, 25), clBlue);
    EXPECT_EQ(PixelAt(60, 25), clRed);    // outside the group: the control below shows
    EXPECT_EQ(PixelAt(60, 45), clWhite);
    EXPECT_FALSE(over->HitTest(40, 25));  // its (70,45) lies outside the group
    EXPECT_TRUE(over->HitTest(5, 5));

    group->SetVisible(false);  // hides the member without touching its Visible
    page_->Compose();
    EXPECT_TRUE(over->Visible());
    EXPECT_FALSE(EffectivelyVisible(over));
    EXPECT_EQ(PixelAt(35, 25), clRed);
    EXPECT_FALSE(over->HitTest(5, 5));
}

// A member is asked to paint only where its visible part meets what is
// being composed (painting may cost it a decode): not while its group is
// closed to nothing, as before a slide-in, nor for a strip of the page that
// its open part misses.
TEST_F(ContainerTest, AMemberPaintsOnlyWhereItsVisiblePartMeetsTheComposedRect) {
    TiGroup* group = AddGroup(60, 40);
    Swatch* member = AddMember(group, MakeRect(10, 10, 40, 20), clBlue);
    group->SetGroupClip(true);
    struct Case {
        const char* what;
        TiRect clip;
        TiRect composed;
        int paints;
    };
    for (const Case& c : {Case{"closed", MakeRect(30, 0, 0, 40), MakeRect(0, 0, 100, 80), 0},
                          Case{"left half open, right strip composed", MakeRect(0, 0, 30, 40), MakeRect(40, 0, 20, 40), 0},
                          Case{"left half open, left strip composed", MakeRect(0, 0, 30, 40), MakeRect(0, 0, 25, 40), 1}}) {
        SCOPED_TRACE(c.what);
        group->SetGroupClipRect(c.clip);
        page_->Compose();
        member->paints = 0;
        page_->InvalidateArea(c.composed);
        page_->Compose();
        EXPECT_EQ(member->paints, c.paints);
    }
}

TEST_F(ContainerTest, GroupsMoveTheirMembersAndClipRectChangesRepaintOnlyTheStrips) {
    TiGroup* group = AddGroup(80, 60);
    Swatch* member = AddMember(group, MakeRect(10, 10, 10, 10), clRed);
    group->SetScrollX(10);
    group->SetScrollX(30);  // 20 more
    EXPECT_EQ(member->Left(), 40);
    EXPECT_EQ(group->ScrollX(), 30);

    page_->Compose();
    group->SetGroupClip(true);
    group->SetGroupClipRect(MakeRect(0, 0, 40, 60));
    page_->Compose();
    group->SetGroupClipRect(MakeRect(0, 0, 40, 60));  // unchanged: nothing
    EXPECT_EQ(page_->Dirty().Count(), 0);
    group->SetGroupClipRect(MakeRect(0, 0, 50, 60));  // grows by a 10-pixel strip
    ASSERT_EQ(page_->Dirty().Count(), 1);
    const TiRect strip = page_->Dirty().Get(0);
    EXPECT_EQ(strip.X, 40);
    EXPECT_EQ(strip.Width, 10);
}

TEST_F(ContainerTest, ANewSizeComposesEverythingAgain) {
    page_->Compose();
    page_->InvalidateArea(MakeRect(0, 0, 5, 5));
    page_->Compose();
    auto* a = new Swatch(page_, MakeRect(0, 0, 200, 200), clRed);
    a->SetOwner(&form_);
    page_->Compose();
    a->painted_area = 0;
    page_->SetBounds(0, 0, 120, 90);
    page_->Compose();
    EXPECT_EQ(a->painted_area, 120 * 90);
    EXPECT_EQ(page_->Buffer()->Width(), 120);
}

TEST_F(ContainerTest, PresentingShowsTheComposedPictureInTheWindow) {
    auto* a = new Swatch(page_, MakeRect(10, 10, 30, 20), clRed);
    a->SetOwner(&form_);
    page_->Load(nullptr);
    form_.Show();
    page_->SetLive(true);
    page_->InvalidateAll();
    app_.ProcessMessages();
    auto* window = static_cast<platform::HeadlessWindow*>(&form_.Window());
    const std::vector<uint8_t> shot = window->Snapshot();
    const uint8_t* p = &shot[(static_cast<size_t>(15) * 100 + 15) * 3];
    EXPECT_EQ(RGBColor(p[2], p[1], p[0]), clRed);
    p = &shot[(static_cast<size_t>(70) * 100 + 90) * 3];
    EXPECT_EQ(RGBColor(p[2], p[1], p[0]), clWhite);
}

TEST_F(ContainerTest, DraggingAControlStopsAtThePageEdgeAndTurnsBackAtOnce) {
    auto* handle = new Swatch(page_, MakeRect(60, 10, 20, 20), clRed);
    handle->SetOwner(&form_);
    handle->SetScrollSelf(true);
    handle->SetScrollBorder(slInside);
    form_.Show();
    auto* window = static_cast<platform::HeadlessWindow*>(&form_.Window());
    auto send = [&](platform::NativeMouseEvent::Kind kind, int x, int y) {
        platform::NativeMouseEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.shift = kind == platform::NativeMouseEvent::Kind::Up ? 0u : static_cast<uint32_t>(platform::ssLeft);
        window->Inject(e);
    };
    send(platform::NativeMouseEvent::Kind::Down, 65, 15);
    EXPECT_TRUE(handle->ScrollNow());
    send(platform::NativeMouseEvent::Kind::Move, 75, 15);  // +10
    EXPECT_EQ(handle->Left(), 70);
    send(platform::NativeMouseEvent::Kind::Move, 95, 15);  // +20, only 10 fit
    EXPECT_EQ(handle->Left(), 80);
    send(platform::NativeMouseEvent::Kind::Move, 90, 15);  // back 5: moves at once
    EXPECT_EQ(handle->Left(), 75);
    send(platform::NativeMouseEvent::Kind::Up, 90, 15);
    EXPECT_FALSE(handle->ScrollNow());
    handle->ScrollStep(ssUp);  // 20 up, limited by the top edge
    EXPECT_EQ(handle->Top(), 0);
}

}  // namespace
