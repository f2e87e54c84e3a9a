// The ruler: its label text and place, the mouse handling that replaces
// the platform's events, and what it draws while measuring.
#include "effects/effect_ruler.h"

#include <gtest/gtest.h>

#include "app/framework_classes.h"
#include "effects/effect_map_classes.h"
#include "pixel/effect_test_support.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/headless/headless_backend.h"

namespace {

using effecttest::Bgr;

// Tests the measuring ruler through its own message handlers rather than the platform's events:
// the text for a length, where the label sits as the pointer moves, which buttons start and end a
// measurement, which handlers still hear the mouse, and what Paint draws. The fixture places a 200
// x 100 ruler at (10, 5) under a headless application. Pointer positions are relative to the
// ruler, so they appear shifted by that offset in the 220 x 110 target that Painted returns. A
// last test reads a declared ruler and writes it back unchanged.
platform::MouseMessage At(int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
    platform::MouseMessage m;
    m.button = button;
    m.x = x;
    m.y = y;
    return m;
}

class RulerTest : public ::testing::Test {
protected:
    // The origin (10, 5) is why a pointer at (20, 20) is drawn at (30, 25) in the target, and the
    // 200 x 100 size is the box the label is kept inside.
    RulerTest() : app_(std::make_unique<platform::HeadlessBackend>()) { ruler_.SetBounds(10, 5, 200, 100); }

    // A drag from (x0, y0) to (x1, y1), the button still held.
    void Drag(int x0, int y0, int x1, int y1) {
        // With no up after the move, the ruler stays measuring, so Length, LabelRect and Paint can
        // be checked; a later Drag starts a fresh measurement from its own down.
        ruler_.MouseDownMessage(At(x0, y0));
        ruler_.MouseMoveMessage(At(x1, y1));
    }
    std::unique_ptr<TiBitmap24> Painted() {
        auto picture = std::make_unique<TiBitmap24>();
        TiBitmap24& target = *picture;
        target.SetDeviceBacked(true);
        target.SetSize(220, 110);
        target.FillRect(target.Bounds(), clWhite);
        ruler_.Paint(target);
        return picture;
    }

    platform::Application app_;
    TiEffectRuler ruler_;
};

// Lengths are cut, not rounded, to one decimal and written with a decimal comma, so 0.99 gives
// "0,9 m" and 9.96 gives "9,9 m".
TEST(RulerLabel, LengthsAreTruncatedToOneDecimal) {
    const struct {
        double length;
        const char* text;
    } cases[] = {{12.37, "12,3 m"}, {5.0, "5,0 m"}, {50.0, "50,0 m"}, {0.99, "0,9 m"}, {9.96, "9,9 m"}, {0, "0,0 m"}};
    for (const auto& c : cases) EXPECT_EQ(TiEffectRuler::LengthText(c.length), c.text) << c.length;
}

// The label is placed 10 pixels right of and below the pointer in target coordinates, then clamped
// inside the ruler. For (50, 60) the target point is (60, 65), so the label is at (70, 75). For
// (195, 98) with width 41 it would pass the right edge 210 and the bottom 105, so it is held at
// 210 - 41 = 169 and 105 - 16 = 89.
TEST_F(RulerTest, TheLabelFollowsThePointerInsideTheRuler) {
    const struct {
        double scale;
        int x1, y1;
        TiRect label;
    } cases[] = {
        {0.1, 50, 60, {70, 75, 36, 16}},   // 30 right, 40 down: 5,0 m
        {1.0, 50, 60, {70, 75, 41, 16}},   // 50,0 m: the wide label
        {1.0, 195, 98, {169, 89, 41, 16}},  // held inside on the right and bottom
        {0.01, -40, -30, {10, 5, 36, 16}},  // and on the left and top
    };
    for (const auto& c : cases) {
        // Length is the pixel distance times the scale. (20, 20) to (50, 60) is 30 by 40, which is
        // 50 pixels: 5,0 m at scale 0.1 and 50,0 m at scale 1. The longer text widens the label
        // from 36 to 41.
        ruler_.SetScale(c.scale);
        Drag(20, 20, c.x1, c.y1);
        const TiRect r = ruler_.LabelRect();
        EXPECT_EQ((std::vector<int>{r.X, r.Y, r.Width, r.Height}),
                  (std::vector<int>{c.label.X, c.label.Y, c.label.Width, c.label.Height}))
            << c.x1 << "," << c.y1;
    }
    ruler_.SetScale(0.1);
    Drag(20, 20, 50, 60);
    EXPECT_EQ(TiEffectRuler::LengthText(ruler_.Length()), "5,0 m");
}

// Right-button downs and ups are ignored; only a left down starts a measurement and only a left up
// ends it. Of the four handlers only OnMouseMove fires, once for each of the two moves, measuring
// or not. Down, up and click never reach the handlers.
TEST_F(RulerTest, OnlyTheLeftButtonMeasuresAndThePlatformHearsOnlyMoves) {
    int downs = 0, ups = 0, moves = 0, clicks = 0;
    ruler_.OnMouseDown = [&](platform::Component*, platform::MouseButton, platform::ShiftState, int, int) { ++downs; };
    ruler_.OnMouseUp = [&](platform::Component*, platform::MouseButton, platform::ShiftState, int, int) { ++ups; };
    ruler_.OnMouseMove = [&](platform::Component*, platform::ShiftState, int, int) { ++moves; };
    ruler_.OnClick = [&](platform::Component*) { ++clicks; };

    ruler_.MouseDownMessage(At(5, 5, platform::MouseButton::Right));
    EXPECT_FALSE(ruler_.Measuring());
    ruler_.MouseDownMessage(At(5, 5));
    EXPECT_TRUE(ruler_.Measuring());
    ruler_.MouseMoveMessage(At(8, 9));
    // (5, 5) to (8, 9) is 3 by 4 pixels, a length of 5 at the default scale.
    EXPECT_DOUBLE_EQ(ruler_.Length(), 5.0);
    ruler_.MouseUpMessage(At(8, 9, platform::MouseButton::Right), true);
    EXPECT_TRUE(ruler_.Measuring());
    ruler_.MouseUpMessage(At(8, 9), true);
    EXPECT_FALSE(ruler_.Measuring());
    ruler_.MouseMoveMessage(At(30, 30));
    EXPECT_DOUBLE_EQ(ruler_.Length(), 5.0) << "moves after the release measure nothing";
    EXPECT_EQ((std::vector<int>{downs, ups, moves, clicks}), (std::vector<int>{0, 0, 2, 0}));
}

// When idle, Paint draws nothing. While measuring, it inverts the pixels of the line and of two
// ticks at its start, then draws the label filled with Color and framed in BorderColor; after the
// left button is released nothing is drawn again.
TEST_F(RulerTest, WhileMeasuringItDrawsTicksTheLineAndTheLabel) {
    const auto idle_picture = Painted();
    const TiBitmap24& idle = *idle_picture;
    for (int y = 0; y < idle.Height(); ++y)
        for (int x = 0; x < idle.Width(); ++x) ASSERT_EQ(effecttest::PixelAt(idle, x, y), (Bgr{255, 255, 255}));

    ruler_.SetScale(0.1);
    ruler_.SetBorder(true);
    ruler_.SetBorderColor(clRed);
    ruler_.SetColor(clYellow);
    Drag(20, 20, 50, 20);  // a horizontal line of 30 pixels: "3,0 m"
    const auto picture = Painted();
    const TiBitmap24& target = *picture;
    const Bgr black{0, 0, 0}, white{255, 255, 255}, red{0, 0, 255}, yellow{0, 255, 255};
    // The line runs from (30, 25) to (59, 25) in the target, the end excluded;
    // its first pixels are inverted by the tick as well, so they come back.
    EXPECT_EQ(effecttest::PixelAt(target, 40, 25), black);
    EXPECT_EQ(effecttest::PixelAt(target, 59, 25), black);
    EXPECT_EQ(effecttest::PixelAt(target, 60, 25), white);
    EXPECT_EQ(effecttest::PixelAt(target, 30, 24), black) << "the vertical tick";
    EXPECT_EQ(effecttest::PixelAt(target, 29, 25), black) << "the horizontal tick";
    EXPECT_EQ(effecttest::PixelAt(target, 31, 25), white) << "tick and line invert it twice";

    const TiRect label = ruler_.LabelRect();  // (70, 35, 36, 16)
    // The pointer (50, 20) is target point (60, 25), so the label starts at (70, 35); "3,0 m"
    // takes the narrow width of 36.
    ASSERT_EQ((std::vector<int>{label.X, label.Y, label.Width}), (std::vector<int>{70, 35, 36}));
    EXPECT_EQ(effecttest::PixelAt(target, label.X, label.Y + 8), red);
    EXPECT_EQ(effecttest::PixelAt(target, label.X + 35, label.Y + 15), red);
    EXPECT_EQ(effecttest::PixelAt(target, label.X + 1, label.Y + 1), yellow);
    int ink = 0;
    for (int y = label.Y + 2; y < label.Bottom() - 1; ++y)
        for (int x = label.X + 7; x < label.Right() - 1; ++x) ink += effecttest::PixelAt(target, x, y) != yellow;
    EXPECT_GT(ink, 10) << "the text is drawn";

    ruler_.MouseUpMessage(At(50, 20), false);
    const auto after = Painted();
    EXPECT_EQ(effecttest::PixelAt(*after, 40, 25), white) << "the line is gone";
}

TEST(EffectRulerClasses, DeclaredPropertiesAreReadAndWrittenBack) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterEffectMapClasses(registry);
    const std::string text =
        "object linijka: TiEffectRuler\n"
        "  Left = 1\n"
        "  Top = 2\n"
        "  Width = 300\n"
        "  Height = 200\n"
        "  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Height = -9\n"
        "  Font.Name = 'Tahoma'\n"
        "  Color = clWhite\n"
        "  Scale = 0.25\n"
        "  Border = True\n"
        "  BorderColor = 6515566\n"
        "end\n";
    std::unique_ptr<platform::Component> root(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, registry));
    auto* ruler = dynamic_cast<TiEffectRuler*>(root.get());
    ASSERT_NE(ruler, nullptr);
    EXPECT_DOUBLE_EQ(ruler->Scale(), 0.25);
    EXPECT_EQ(ruler->Font()->Height(), -9);
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*ruler, registry)), text);
}

}  // namespace
