// CreateTransition: which class each style builds and what it copies from
// the property, the random style, and the property in declarations.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "animation/random.h"
#include "animation/transition_alpha.h"
#include "animation/transition_color.h"
#include "animation/transition_cover.h"
#include "animation/transition_cover_twice.h"
#include "animation/transition_eject.h"
#include "animation/transition_hide.h"
#include "animation/transition_lines.h"
#include "animation/transition_push.h"
#include "animation/transition_styles.h"
#include "animation/transition_tile.h"
#include "animation/transition_tile_smooth.h"
#include "controls/transition_classes.h"
#include "platform/component_reader.h"
#include "platform/published.h"

namespace {

// Gives every setting a value of its own, so each field a class copies can be recognised after
// CreateTransition. Steps 9 differs from the class defaults of 50 and 15.
TiTransitionProperty Settings(TiTransitionStyle style) {
    TiTransitionProperty p;
    p.Style = style;
    p.Direction = idTop;
    p.Color = 0x123456;
    p.Size = 7;
    p.Steps = 9;
    p.Length = 4;
    p.Fading = 2;
    return p;
}

TEST(TransitionCreate, EachStyleBuildsItsClassWithTheSettingsItUses) {
    // The styles are installed before any CreateTransition call in this test.
    InstallTransitionStyles();
    struct Case {
        TiTransitionStyle style;
        const std::type_info& type;
    };
    // Both tsNone and the style value 12, which lies outside the listed styles, are expected to
    // build the plain base class.
    const Case cases[] = {
        {tsNone, typeid(TiTransition)},
        {tsPush, typeid(TiTransitionPush)},
        {tsEject, typeid(TiTransitionEject)},
        {tsHide, typeid(TiTransitionHide)},
        {tsCover, typeid(TiTransitionCover)},
        {tsCoverTwice, typeid(TiTransitionCoverTwice)},
        {tsLines, typeid(TiTransitionLines)},
        {tsAlpha, typeid(TiTransitionAlpha)},
        {tsColor, typeid(TiTransitionColor)},
        {tsTile, typeid(TiTransitionTile)},
        {tsTileSmooth, typeid(TiTransitionTileSmooth)},
        {static_cast<TiTransitionStyle>(12), typeid(TiTransition)},
    };
    for (const Case& c : cases) {
        auto t = Settings(c.style).CreateTransition();
        // typeid on the dereferenced pointer yields the dynamic type, so this checks the exact
        // class built, not merely a base.
        EXPECT_EQ(typeid(*t), c.type) << "style " << c.style;
        // Every class, the base included, takes Steps from the property, and each starts at step
        // 0.
        EXPECT_EQ(t->Steps(), 9) << "style " << c.style;  // over the class defaults (50, 15)
        EXPECT_EQ(t->Step(), 0);
    }
    // Direction into the push family and the covers; Size and Color where used.
    for (TiTransitionStyle style : {tsPush, tsEject, tsHide, tsLines}) {
        auto t = Settings(style).CreateTransition();
        // The reference dynamic_cast throws std::bad_cast unless the object derives from
        // TiTransitionPush. This line therefore also checks that eject, hide and lines belong to
        // the push family.
        EXPECT_EQ(dynamic_cast<TiTransitionPush&>(*t).Direction, idTop) << "style " << style;
    }
    auto lines = Settings(tsLines).CreateTransition();
    EXPECT_EQ(dynamic_cast<TiTransitionLines&>(*lines).Size, 7);
    auto cover = Settings(tsCover).CreateTransition();
    const auto& c = dynamic_cast<TiTransitionCover&>(*cover);
    EXPECT_EQ(std::make_tuple(c.Direction, c.Size, c.Color), std::make_tuple(idTop, 7, 0x123456));
    auto twice = Settings(tsCoverTwice).CreateTransition();
    const auto& c2 = dynamic_cast<TiTransitionCoverTwice&>(*twice);
    EXPECT_EQ(std::make_tuple(c2.Direction, c2.Size, c2.Color), std::make_tuple(idTop, 7, 0x123456));
    auto color = Settings(tsColor).CreateTransition();
    EXPECT_EQ(dynamic_cast<TiTransitionColor&>(*color).Color, 0x123456);
    auto tile = Settings(tsTile).CreateTransition();
    EXPECT_EQ(dynamic_cast<TiTransitionTile&>(*tile).Size, 7);
    auto smooth = Settings(tsTileSmooth).CreateTransition();
    const auto& s = dynamic_cast<TiTransitionTileSmooth&>(*smooth);
    EXPECT_EQ(std::make_tuple(s.Size, s.Length, s.Fading, s.Direction), std::make_tuple(7, 4, 2, idTop));
}

TEST(TransitionCreate, RandomDrawsTheStyleThenTheDirection) {
    InstallTransitionStyles();
    // Replaying the draws of a seed gives the style and direction built.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        RandomSeed(seed);
        // Replays the draws in the order CreateTransition is expected to make them: the style from
        // Random(7) + 1, giving the seven styles from 1 to 7, then a direction from Random(4).
        const auto style = static_cast<TiTransitionStyle>(Random(7) + 1);
        const auto direction = static_cast<TiDirection>(Random(4));
        // Reseeding makes CreateTransition see the same two draws that were replayed.
        RandomSeed(seed);
        TiTransitionProperty property = Settings(tsRandom);
        // The property's own direction is left fixed. The built direction must equal the drawn
        // one, not the property's.
        property.Direction = idLeft;
        auto t = property.CreateTransition();
        auto expected = [&] {
            TiTransitionProperty p = property;
            p.Style = style;
            p.Direction = direction;
            return p.CreateTransition();
        }();
        EXPECT_EQ(typeid(*t), typeid(*expected)) << "seed " << seed;
        // Only the push family is checked for Direction here.
        if (auto* push = dynamic_cast<TiTransitionPush*>(t.get())) {
            EXPECT_EQ(push->Direction, direction) << "seed " << seed;
        }
        EXPECT_EQ(t->Steps(), 9);
    }
    // Only tsPush .. tsAlpha, in every direction.
    RandomSeed(99);
    std::set<std::string> styles;
    std::set<TiDirection> directions;
    for (int i = 0; i < 300; ++i) {
        auto t = Settings(tsRandom).CreateTransition();
        styles.insert(typeid(*t).name());
        if (auto* push = dynamic_cast<TiTransitionPush*>(t.get())) directions.insert(push->Direction);
    }
    const std::set<std::string> allowed = {
        typeid(TiTransitionPush).name(),  typeid(TiTransitionEject).name(),      typeid(TiTransitionHide).name(),
        typeid(TiTransitionCover).name(), typeid(TiTransitionCoverTwice).name(), typeid(TiTransitionLines).name(),
        typeid(TiTransitionAlpha).name()};
    EXPECT_EQ(styles, allowed);
    EXPECT_EQ(directions.size(), 4u);
}

// A page-like component publishing its transition settings.
class Page : public platform::Component {
public:
    using Component::Component;
    // The declaration reader and writer reach the settings through the pointer this returns.
    TiTransitionProperty* Transition() { return &transition_; }

private:
    TiTransitionProperty transition_;
};

TEST(TransitionCreate, DeclarationsSetThePropertyAndWriteBackWhatDiffersFromTheDefaults) {
    platform::ClassRegistry registry;
    RegisterTransitionClasses(registry);
    // RegisterTransitionClasses must already have registered TiTransitionProperty, or Find has
    // nothing to dereference here.
    registry.Register<Page>("TPage").Add(
        platform::PublishedObject<Page>("Transition", &Page::Transition, *registry.Find("TiTransitionProperty")));
    // The same text serves as input and as the expected output. This fixes both the field order
    // and the format the writer must produce.
    const std::string text =
        "object page: TPage\n"
        "  Transition.Style = tsTileSmooth\n"
        "  Transition.Direction = idBottom\n"
        "  Transition.Color = clWhite\n"
        "  Transition.Size = 16\n"
        "  Transition.Steps = 5\n"
        "  Transition.Length = 6\n"
        "  Transition.Fading = 2\n"
        "end\n";
    Page page(nullptr);
    platform::ReadDeclaration(page, platform::ParseDeclaration(text, "p.txt"), "p.txt", nullptr, registry);
    const TiTransitionProperty& p = *page.Transition();
    EXPECT_EQ(std::make_tuple(p.Style, p.Direction, p.Color, p.Size, p.Steps, p.Length, p.Fading),
              std::make_tuple(tsTileSmooth, idBottom, clWhite, 16, 5, 6, 2));
    // Writing back reproduces every field, because every field differs from the property defaults.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(page, registry)), text);

    Page plain(nullptr);
    // A default property writes no Transition lines at all. The object also has no name, because
    // none was declared.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(plain, registry)), "object : TPage\nend\n");
    // A style name the registry does not know makes the reader throw DeclarationError instead of
    // leaving a default.
    EXPECT_THROW(platform::ReadDeclaration(plain,
                                           platform::ParseDeclaration("object p: TPage\n  Transition.Style = tsSpin\nend\n", "q"),
                                           "q", nullptr, registry),
                 platform::DeclarationError);
}

}  // namespace
