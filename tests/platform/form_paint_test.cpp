// How a form repaints: back to front, each windowed control only where no
// opaque windowed control lies above it; a control that is not opaque
// paints after what lies beneath it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "support/painted_form.h"

namespace {

constexpr int kWidth = 12, kHeight = 6;

// Each cell of the window lists the controls that painted it, in order.
using Cells = std::vector<std::string>;

// A windowed control that writes its letter into every cell it is asked
// to paint.
class Layer : public platform::WinControl {
public:
    Layer(platform::WinControl* parent, char letter, TiRect bounds, bool opaque, Cells& cells)
        : letter_(letter), opaque_(opaque), cells_(cells) {
        SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
        SetParent(parent);
    }
    void PaintWindow(platform::DeviceContext& dc) override {
        const TiRect own = MakeRect(dc.origin_x, dc.origin_y, Width(), Height());
        EXPECT_TRUE(RectInside(dc.clip, own)) << letter_ << " asked to paint outside itself";
        for (int y = dc.clip.Y; y < dc.clip.Bottom(); ++y)
            for (int x = dc.clip.X; x < dc.clip.Right(); ++x) cells_[static_cast<size_t>(y * kWidth + x)] += letter_;
    }
    bool Opaque() const override { return opaque_; }

private:
    char letter_;
    bool opaque_;
    Cells& cells_;
};

std::string Rows(const Cells& cells) {
    std::string rows;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::string& cell = cells[static_cast<size_t>(y * kWidth + x)];
            rows += (x ? " " : "") + (cell.empty() ? std::string(".") : cell);
        }
        rows += "\n";
    }
    return rows;
}

TEST(FormPaint, EachControlPaintsOnlyWhereNoOpaqueControlLiesAbove) {
    // A fills the window and holds a; B lies above A and holds b; C lies
    // above both, over B's right column.
    const struct Case {
        const char* what;
        bool b_opaque;
        TiRect invalid;
        const char* expected;
    } cases[] = {
        {"B shows what lies beneath it", false, {0, 0, kWidth, kHeight},
         "A A A A AB AB AB AB AB A A A\n"
         "A a a A AB b b AB AB A A A\n"
         "A a a A AB b b AB AB A A A\n"
         "A A A A AB AB AB C C C C C\n"
         "A A A A AB AB AB C C C C C\n"
         "A A A A AB AB AB C C C C C\n"},
        {"B opaque", true, {0, 0, kWidth, kHeight},
         "A A A A B B B B B A A A\n"
         "A a a A B b b B B A A A\n"
         "A a a A B b b B B A A A\n"
         "A A A A B B B C C C C C\n"
         "A A A A B B B C C C C C\n"
         "A A A A B B B C C C C C\n"},
        {"a part of the window", true, {2, 2, 6, 2},
         ". . . . . . . . . . . .\n"
         ". . . . . . . . . . . .\n"
         ". . a A B b b B . . . .\n"
         ". . A A B B B C . . . .\n"
         ". . . . . . . . . . . .\n"
         ". . . . . . . . . . . .\n"},
    };
    for (const Case& c : cases) {
        platform::Application app(std::make_unique<platform::HeadlessBackend>());
        Cells cells(kWidth * kHeight);
        PaintedForm form;
        form.SetBounds(0, 0, kWidth, kHeight);
        Layer a_back(&form, 'A', {0, 0, kWidth, kHeight}, true, cells);
        Layer a_child(&a_back, 'a', {1, 1, 2, 2}, true, cells);
        Layer b_back(&form, 'B', {4, 0, 5, kHeight}, c.b_opaque, cells);
        Layer b_child(&b_back, 'b', {1, 1, 2, 2}, true, cells);
        Layer c_top(&form, 'C', {7, 3, 5, 3}, true, cells);
        form.Show();
        form.UpdateWindow();
        cells.assign(cells.size(), std::string());
        form.InvalidateWindowArea(c.invalid);
        form.UpdateWindow();
        EXPECT_EQ(Rows(cells), c.expected) << c.what;
    }
}

// A control that is not opaque lets the opaque windows inside it cover
// what lies beneath; an invisible one covers nothing.
TEST(FormPaint, ATransparentControlCoversBelowOnlyWithItsOpaqueChildren) {
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    Cells cells(kWidth * kHeight);
    PaintedForm form;
    form.SetBounds(0, 0, kWidth, kHeight);
    Layer back(&form, 'A', {0, 0, kWidth, kHeight}, true, cells);
    Layer host(&form, 'H', {2, 1, 8, 4}, false, cells);
    Layer page(&host, 'p', {0, 0, 4, 4}, true, cells);
    Layer hidden(&form, 'X', {0, 0, kWidth, kHeight}, true, cells);
    hidden.SetVisible(false);
    form.Show();
    form.UpdateWindow();
    EXPECT_EQ(Rows(cells),
              "A A A A A A A A A A A A\n"
              "A A p p p p AH AH AH AH A A\n"
              "A A p p p p AH AH AH AH A A\n"
              "A A p p p p AH AH AH AH A A\n"
              "A A p p p p AH AH AH AH A A\n"
              "A A A A A A A A A A A A\n");
}

}  // namespace
