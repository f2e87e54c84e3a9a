// The hit-map control: which map lies under a point (never on column 0 or
// row 0), hover and press tracking with OnPress, silhouettes per state,
// absent maps, reloading, and its declaration.
#include "effects/effect_map.h"

#include <gtest/gtest.h>

#include "app/framework_classes.h"
#include "controls/form.h"
#include "controls/page.h"
#include "controls/pages.h"
#include "effects/effect_image.h"
#include "effects/effect_map_classes.h"
#include "pixel/effect_test_support.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/headless/headless_backend.h"
#include "platform/mouse_dispatch.h"

namespace {

using effecttest::Bgr;

// Two 12x12 maps: a "ring" on columns 0..4 (rows 0..11) and a "triangle"
// on the square 6..9 x 6..9; 255 elsewhere.
int Ring(int x, int) { return x <= 4 ? 0 : 255; }
// Grey 0 marks a map's region and 255 leaves a point outside it.
int Triangle(int x, int y) { return x >= 6 && x <= 9 && y >= 6 && y <= 9 ? 0 : 255; }

// map_ is 12x12 with ring.png as map 0 and triangle.png as map 1. narrow.png and bad.png serve
// only the absent-map test.
class EffectMapTest : public ::testing::Test {
protected:
    EffectMapTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        assets_.Put("ring.png", effecttest::GreyPng(12, 12, Ring));
        assets_.Put("triangle.png", effecttest::GreyPng(12, 12, Triangle));
        assets_.Put("narrow.png", effecttest::GreyPng(3, 3, [](int, int) { return 0; }));
        // These bytes are not a PNG, so this map fails to load.
        assets_.Put("bad.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
        map_.SetBounds(0, 0, 12, 12);
        map_.SetFileNames(Names({"ring.png", "triangle.png"}));
        map_.Load(assets_.Loader());
    }

    static TiStrings Names(std::initializer_list<const char*> names) {
        TiStrings list;
        for (const char* n : names) list.Add(n);
        return list;
    }
    // The message uses control coordinates and the left button unless told otherwise.
    static platform::MouseMessage At(int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
        platform::MouseMessage m;
        m.button = button;
        m.x = x;
        m.y = y;
        return m;
    }

    platform::Application app_;
    effecttest::Assets assets_;
    TiEffectMap map_;
};

// MapAt returns the index of the first map whose region holds the point, or −1. HitTest is true
// exactly when that index is 0 or more. Points outside the 12x12 bounds, such as (12,3) and
// (−1,3), miss.
TEST_F(EffectMapTest, MapsAreHitInOrderButNeverOnColumnOrRowZero) {
    const struct {
        int x, y, map;
    } cases[] = {
        {2, 2, 0},  {1, 1, 0},   {7, 7, 1},    {9, 6, 1},  {5, 5, -1},  {10, 10, -1},
        {0, 5, -1},  // the ring's value there is 0, yet column 0 is never hit
        {3, 0, -1},  // nor row 0
        {12, 3, -1}, {-1, 3, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map_.MapAt(c.x, c.y), c.map) << c.x << "," << c.y;
        EXPECT_EQ(map_.HitTest(c.x, c.y), c.map >= 0) << c.x << "," << c.y;
    }
}

// An empty, missing or unreadable entry keeps its slot as a null map, so MapCount stays 5 and the
// indexes match the file list. At (2,2) both narrow.png (index 3) and ring.png hit, and the lower
// index wins. At x = 3 the 3-wide map has no pixel. A control whose maps are all absent hits
// nothing and paints nothing.
TEST_F(EffectMapTest, AbsentMapsAreSkippedAndAllAbsentIsNeverHit) {
    TiEffectMap map;
    map.SetBounds(0, 0, 12, 12);
    map.SetFileNames(Names({"", "missing.png", "bad.png", "narrow.png", "ring.png"}));
    map.Load(assets_.Loader());
    ASSERT_EQ(map.MapCount(), 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(map.Map(i), nullptr) << i;
    EXPECT_EQ(map.MapAt(2, 2), 3);
    EXPECT_EQ(map.MapAt(3, 2), 4) << "beyond the narrow map's width the next map answers";

    TiEffectMap empty;
    empty.SetBounds(0, 0, 12, 12);
    empty.SetFileNames(Names({"missing.png", ""}));
    empty.Load(assets_.Loader());
    TiBitmap24 target;
    effecttest::PaintBackground(target, 12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_FALSE(empty.HitTest(x, y)) << x << "," << y;
    empty.Paint(target);  // nothing to draw, nothing fails
}

// OnPress fires only when the left button goes down on a region other than the pressed one. A
// press outside every region, or with the right button, leaves FilePressed as it was. OnMouseDown
// counts all five downs: two at (2,2), one at (5,5), and the right and left ones at (7,8).
TEST_F(EffectMapTest, PressingARegionFiresOnceAndThePressStaysUntilAnotherRegion) {
    int presses = 0, downs = 0;
    map_.OnPress = [&](platform::Component* sender) {
        EXPECT_EQ(sender, &map_);
        ++presses;
    };
    map_.OnMouseDown = [&](platform::Component*, platform::MouseButton, platform::ShiftState, int, int) { ++downs; };

    map_.MouseMoveMessage(At(2, 2));
    EXPECT_EQ(map_.FileHovered(), 0);
    map_.MouseDownMessage(At(2, 2));
    map_.MouseUpMessage(At(2, 2), true);
    map_.MouseDownMessage(At(2, 2));
    EXPECT_EQ(presses, 1) << "the same region again fires nothing";
    EXPECT_EQ(map_.FilePressed(), 0);

    map_.MouseMoveMessage(At(5, 5));
    EXPECT_EQ(map_.FileHovered(), -1);
    map_.MouseDownMessage(At(5, 5));
    EXPECT_EQ(map_.FilePressed(), 0) << "a press outside every region changes nothing";

    map_.MouseMoveMessage(At(7, 8));
    map_.MouseDownMessage(At(7, 8, platform::MouseButton::Right));
    EXPECT_EQ(presses, 1) << "only the left button presses";
    map_.MouseDownMessage(At(7, 8));
    EXPECT_EQ(map_.FilePressed(), 1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(downs, 5) << "the platform's OnMouseDown comes with every press";

    // Leaving clears the hover but keeps the press.
    map_.MouseLeaveMessage();
    EXPECT_EQ(map_.FileHovered(), -1);
    EXPECT_EQ(map_.FilePressed(), 1);
}

// The ring is probed at (2,3) and the triangle at (7,7). In case (1,0) the pressed ring is blue
// and the hovered triangle green. With mvHovered alone, the pressed ring is skipped. With nothing
// hovered or pressed, mvPressed | mvHovered draws neither region.
TEST_F(EffectMapTest, SilhouettesTakeTheColourOfTheirStateAndOnlyVisibleStatesAreDrawn) {
    const Bgr red{0, 0, 255}, green{0, 255, 0}, blue{255, 0, 0}, grey{128, 128, 128};
    map_.SetColor(clRed);
    map_.SetColorHovered(clLime);
    map_.SetColorPressed(clBlue);
    map_.SetColorPressedHovered(clGray);
    const struct {
        int hovered, pressed;
        TiMapStates visible;
        bool ring_drawn, triangle_drawn;
        Bgr ring, triangle;
    } cases[] = {
        {-1, -1, kAllMapStates, true, true, red, red},
        {1, -1, kAllMapStates, true, true, red, green},
        {0, 0, kAllMapStates, true, true, grey, red},
        {1, 0, kAllMapStates, true, true, blue, green},
        {1, 0, mvHovered, false, true, {}, green},
        {-1, -1, mvPressed | mvHovered, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        map_.SetFileHovered(c.hovered);
        map_.SetFilePressed(c.pressed);
        map_.SetColorVisible(c.visible);
        TiBitmap24 target, untouched;
        effecttest::PaintBackground(target, 12, 12);
        // untouched is painted the same way but never drawn on, so it gives the expected pixel
        // wherever a silhouette must not appear.
        effecttest::PaintBackground(untouched, 12, 12);
        map_.Paint(target);
        SCOPED_TRACE(std::to_string(c.hovered) + " " + std::to_string(c.pressed));
        EXPECT_EQ(effecttest::PixelAt(target, 2, 3), c.ring_drawn ? c.ring : effecttest::PixelAt(untouched, 2, 3));
        EXPECT_EQ(effecttest::PixelAt(target, 7, 7),
                  c.triangle_drawn ? c.triangle : effecttest::PixelAt(untouched, 7, 7));
        EXPECT_EQ(effecttest::PixelAt(target, 11, 1), effecttest::PixelAt(untouched, 11, 1)) << "outside both";
    }
}

// With LoadCache, Unload keeps both maps, yet SetFileNames loads the new list at once. The
// triangle becomes map 0 and the ring no longer hits. Without LoadCache, Unload empties the list.
TEST_F(EffectMapTest, NewFileNamesShowAtOnceEvenWithLoadCache) {
    map_.SetLoadCache(true);
    map_.Unload();
    EXPECT_EQ(map_.MapCount(), 2) << "kept";
    // Without a pages host there is no loader: the file is read from disk.
    TiStrings names;
    names.Add(assets_.PathOf("triangle.png"));
    map_.SetFileNames(names);
    ASSERT_EQ(map_.MapCount(), 1);
    EXPECT_EQ(map_.MapAt(7, 7), 0);
    EXPECT_EQ(map_.MapAt(2, 2), -1);

    map_.SetLoadCache(false);
    map_.Unload();
    EXPECT_FALSE(map_.Loaded());
    EXPECT_EQ(map_.MapCount(), 0);
    EXPECT_EQ(map_.MapAt(7, 7), -1);
}

// The panel lies below the map with the same bounds. The form's dispatcher passes a point to the
// panel wherever the map's HitTest fails: between the regions at local (5,5), on column 0 and on
// row 0.
TEST_F(EffectMapTest, PointsOutsideEveryRegionReachTheControlBelow) {
    TiForm form;
    form.SetBounds(0, 0, 100, 100);
    auto* host = new TiPages(&form);
    host->SetParent(&form);
    host->SetBounds(0, 0, 100, 100);
    host->Loader().SetBaseDir(assets_.PathOf(""));
    auto* page = new TiPage(&form);
    page->SetParent(host);
    page->SetBounds(0, 0, 100, 100);
    page->SetVisible(true);  // as the shown page
    auto* panel = new TiEffectImage(&form);
    panel->SetParent(page);
    panel->SetBounds(20, 30, 12, 12);
    auto* map = new TiEffectMap(&form);
    map->SetParent(page);
    map->SetBounds(20, 30, 12, 12);
    map->SetFileNames(Names({"ring.png", "triangle.png"}));
    map->Load(&host->Loader());

    platform::MouseDispatcher& mouse = form.Mouse();
    EXPECT_EQ(mouse.TargetAt({22, 32}), map) << "on the ring";
    EXPECT_EQ(mouse.TargetAt({27, 37}), map) << "on the triangle";
    EXPECT_EQ(mouse.TargetAt({25, 35}), panel) << "between them";
    EXPECT_EQ(mouse.TargetAt({20, 32}), panel) << "column 0 of the map";
    EXPECT_EQ(mouse.TargetAt({22, 30}), panel) << "row 0 of the map";
}

// ColorVisible is read as the set mvNormal | mvPressedHovered and FileNames as a list of two. The
// written text must equal the input exactly.
TEST(EffectMapClasses, DeclaredPropertiesAreReadAndWrittenBack) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterEffectMapClasses(registry);
    const std::string text =
        "object paleta_mapa: TiEffectMap\n"
        "  Left = 580\n"
        "  Top = 374\n"
        "  Width = 110\n"
        "  Height = 110\n"
        "  Cursor = 1113\n"
        "  LoadCache = True\n"
        "  FileNames = ( 'i\\layout\\projekt\\paleta\\maska_kolo.png' 'i\\layout\\projekt\\paleta\\maska_trojkat.png' )\n"
        "  Color = clRed\n"
        "  ColorHovered = 1051327\n"
        "  ColorVisible = [mvNormal, mvPressedHovered]\n"
        "end\n";
    std::unique_ptr<platform::Component> root(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, registry));
    auto* map = dynamic_cast<TiEffectMap*>(root.get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->FileNames().Count(), 2);
    EXPECT_EQ(map->ColorVisible(), mvNormal | mvPressedHovered);
    map->SetFileHovered(1);  // run-time state is never written
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*map, registry)), text);
}

}  // namespace
