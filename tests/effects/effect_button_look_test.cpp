// How the three kinds of button draw their states, load their pictures,
// repaint when enabled or disabled, and stand in a declaration.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/framework_classes.h"
#include "controls/container.h"
#include "controls/form.h"
#include "controls/page.h"
#include "effects/effect_button.h"
#include "effects/effect_button_classes.h"
#include "effects/effect_button_color.h"
#include "effects/effect_button_pro.h"
#include "menus_sound/menu.h"
#include "menus_sound/mixer.h"
#include "pixel/effect.h"
#include "pixel/effect_test_support.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/headless/headless_backend.h"
#include "platform/timer.h"

namespace {

using effecttest::Bgr;

// Triples are in blue, green, red byte order, so kBlue is {255, 0, 0}. The tests below expect
// clRed, clBlue, clLime and clGray fills to paint kRed, kBlue, kGreen and kGrey.
constexpr Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kGrey{128, 128, 128}, kYellow{0, 255, 255};

// One combination of the three flags that pick a button's look. The case tables write it in the
// order enabled, pressed, hovered.
struct State {
    bool enabled, pressed, hovered;
};

// Writes all three flags on every call, so a button reused from case to case keeps nothing from
// the case before it.
template <class Button>
void SetState(Button& b, State s) {
    b.SetEnabled(s.enabled);
    b.SetPressed(s.pressed);
    b.SetHovered(s.hovered);
}

// Builds the failure label. For example, {false, true, true} gives "disabled pressed hovered" and
// {true, false, false} gives "enabled".
std::string Describe(State s) {
    return std::string(s.enabled ? "enabled" : "disabled") + (s.pressed ? " pressed" : "") +
           (s.hovered ? " hovered" : "");
}

// Holds a headless application for the length of each test and an in-memory asset store that every
// button loads its pictures from.
class EffectButtonLookTest : public ::testing::Test {
protected:
    // The application takes ownership of the headless backend it is built with.
    EffectButtonLookTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        const std::pair<const char*, Bgr> colours[] = {
            {"red.png", kRed}, {"green.png", kGreen}, {"blue.png", kBlue}, {"grey.png", kGrey}, {"yellow.png", kYellow}};
        // Each named picture is a 4×4 image of one colour, so any pixel inside a 4×4 button shows
        // that colour.
        for (const auto& [name, c] : colours) {
            // The element is copied into a plain local before the lambda captures it, because
            // structured bindings cannot be captured by a lambda before C++20.
            const Bgr colour = c;
            assets_.Put(name, effecttest::ColourPng(4, 4, [colour](int, int) { return colour; }));
        }
        // A 6×9 picture, so automatic sizing can be told apart from the 4×4 pictures and from the
        // 20×20 bounds used below.
        assets_.Put("tall.png", effecttest::ColourPng(6, 9, [](int, int) { return kRed; }));
        // A short byte run the loader cannot read as a picture. The next test shows such a picture
        // stays absent.
        assets_.Put("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    }

    // The colour the control paints at its (1, 1) over a known background;
    // nullopt where it leaves the background.
    std::optional<Bgr> PaintedAt(TiControl& control) {
        // Two identical backgrounds are painted: one is drawn on and the other is kept for
        // comparison. A control colour equal to the background at that point therefore also reads
        // as nullopt.
        TiBitmap24 target;
        effecttest::PaintBackground(target, 12, 12);
        TiBitmap24 untouched;
        effecttest::PaintBackground(untouched, 12, 12);
        control.Paint(target);
        // (1, 1) is measured from the control's own corner, so the probe always falls inside the
        // control whatever its bounds.
        const Bgr p = effecttest::PixelAt(target, control.Left() + 1, control.Top() + 1);
        if (p == effecttest::PixelAt(untouched, control.Left() + 1, control.Top() + 1)) return std::nullopt;
        return p;
    }

    platform::Application app_;
    effecttest::Assets assets_;
};

TEST_F(EffectButtonLookTest, PictureButtonsFallBackInAFixedOrder) {
    // It has no normal, pressed-hovered or disabled picture, so most states must borrow another
    // picture or draw nothing.
    TiEffectButton sparse;  // only hovered and pressed pictures
    sparse.SetBounds(2, 3, 4, 4);
    sparse.SetBitmapHovered("green.png");
    sparse.SetBitmapPressed("blue.png");
    // Load runs after all names are set; the pictures are read from the store at this point.
    sparse.Load(assets_.Loader());

    TiEffectButton full;
    full.SetBounds(2, 3, 4, 4);
    full.SetBitmap("red.png");
    full.SetBitmapPressed("blue.png");
    full.SetBitmapHovered("green.png");
    full.SetBitmapPressedHovered("yellow.png");
    full.SetBitmapDisabled("grey.png");
    full.Load(assets_.Loader());

    struct Case {
        State state;
        std::optional<Bgr> sparse, full;
    };
    // When a state has no picture of its own, pressed-hovered falls back to pressed (sparse gives
    // blue). A disabled picture, where present, wins over pressed and hovered (full gives grey
    // even when pressed and hovered).
    const Case cases[] = {
        {{true, false, false}, std::nullopt, kRed},  // invisible until hovered
        {{true, false, true}, kGreen, kGreen},
        {{true, true, false}, kBlue, kBlue},
        {{true, true, true}, kBlue, kYellow},
        {{false, false, false}, std::nullopt, kGrey},  // without a disabled picture: the ordinary look
        {{false, true, true}, kBlue, kGrey},
    };
    // Both buttons go through the same sequence of states, so their columns can be compared row by
    // row.
    for (const Case& c : cases) {
        SetState(sparse, c.state);
        SetState(full, c.state);
        EXPECT_EQ(PaintedAt(sparse), c.sparse) << Describe(c.state);
        EXPECT_EQ(PaintedAt(full), c.full) << Describe(c.state);
    }
}

TEST_F(EffectButtonLookTest, PictureButtonsLoadWhatTheyCanAndReloadOnANewName) {
    TiEffectButton b;
    b.SetBounds(0, 0, 20, 20);
    b.SetBitmap("red.png");
    b.SetBitmapPressed("tall.png");
    // One name is absent from the store and another does not decode, yet Load still reports the
    // button as loaded.
    b.SetBitmapHovered("missing.png");
    b.SetBitmapPressedHovered("broken.png");
    b.Load(assets_.Loader());
    EXPECT_TRUE(b.Loaded());
    EXPECT_NE(b.LoadedPicture(TiEffectButton::kNormal), nullptr);
    EXPECT_EQ(b.LoadedPicture(TiEffectButton::kHovered), nullptr);
    EXPECT_EQ(b.LoadedPicture(TiEffectButton::kPressedHovered), nullptr) << "an unreadable picture stays absent";

    // The last present picture gives the size: the pressed one.
    b.SetAutoWidth(true);
    // Only the width follows the picture (6 from tall.png). The height keeps the bounds' 20 until
    // AutoHeight is set as well.
    EXPECT_EQ(b.Width(), 6);
    EXPECT_EQ(b.Height(), 20);
    b.SetAutoHeight(true);
    EXPECT_EQ(b.Height(), 9);

    b.SetBitmap(assets_.PathOf("green.png"));  // loaded: shows at once (no host: from the disk)
    EXPECT_EQ(PaintedAt(b), kGreen);
    // Without the load cache, Unload drops the pictures.
    b.Unload();
    EXPECT_EQ(b.LoadedPicture(TiEffectButton::kNormal), nullptr);

    // With LoadCache on, Unload keeps the pictures and Loaded stays true. A name set afterwards is
    // therefore not read, and red still shows.
    TiEffectButton cached;
    cached.SetLoadCache(true);
    cached.SetBounds(0, 0, 4, 4);
    cached.SetBitmap("red.png");
    cached.Load(assets_.Loader());
    cached.Unload();
    EXPECT_TRUE(cached.Loaded());
    cached.SetBitmap(assets_.PathOf("green.png"));  // the pictures are kept for the rest of the run
    EXPECT_EQ(PaintedAt(cached), kRed);
}

// A picture that does not decode is reported once, however often buttons
// naming it load, and the buttons draw with the pictures they have.
TEST_F(EffectButtonLookTest, AnUndecodablePictureIsReportedOnceAndTheButtonsStillDraw) {
    // These bytes differ from broken.png, so this name is reported for the first time here.
    assets_.Put("undecodable.png", {0x89, 'P', 'N', 'G', 9, 9, 9});
    TiEffectButton first, second;
    // Stderr is captured across both buttons' loads and the reload of first, so any repeated
    // report would appear in the text.
    testing::internal::CaptureStderr();
    for (TiEffectButton* b : {&first, &second}) {
        b->SetBounds(2, 3, 4, 4);
        b->SetBitmap("red.png");
        b->SetBitmapPressed("blue.png");
        b->SetBitmapPressedHovered("undecodable.png");
        b->Load(assets_.Loader());
        SetState(*b, {true, true, true});
    }
    first.Unload();
    first.Load(assets_.Loader());
    const std::string reported = testing::internal::GetCapturedStderr();
    // rfind with a start position of 0 returns 0 only when the text begins with the prefix.
    EXPECT_EQ(reported.rfind("Kalmira: the picture 'undecodable.png' is left out: ", 0), 0u) << reported;
    // The first newline being the last character means exactly one line was written.
    EXPECT_EQ(reported.find('\n'), reported.size() - 1) << "one line: " << reported;
    // The pressed-hovered picture is absent, so the pressed picture is drawn.
    EXPECT_EQ(PaintedAt(first), kBlue);
    EXPECT_EQ(PaintedAt(second), kBlue);
}

TEST_F(EffectButtonLookTest, ProButtonsDrawTheStateEffectWithoutFallback) {
    TiEffectButtonPro b;
    b.SetBounds(2, 3, 4, 4);
    // Only four effects are filled. The pressed-hovered effect is left with no fill.
    const std::pair<TiEffect*, TColor> fills[] = {{b.Effect(), clRed},
                                                  {b.EffectPressed(), clBlue},
                                                  {b.EffectHovered(), clLime},
                                                  {b.EffectDisabled(), clGray}};
    for (const auto& [effect, colour] : fills) {
        effect->SetFillBackground(true);
        effect->SetFillColor(colour);
    }
    // No loader is passed because these effects draw fills and name no pictures.
    b.Load(nullptr);
    struct Case {
        State state;
        std::optional<Bgr> painted;
    };
    // Pressed and hovered draws its own empty effect rather than falling back to pressed. When
    // disabled, the disabled fill shows whatever the other flags are.
    const Case cases[] = {
        {{true, false, false}, kRed},         {{true, true, false}, kBlue},
        {{true, false, true}, kGreen},        {{true, true, true}, std::nullopt},  // its effect is empty
        {{false, false, false}, kGrey},       {{false, true, true}, kGrey},
        {{false, true, false}, kGrey},
    };
    for (const Case& c : cases) {
        SetState(b, c.state);
        EXPECT_EQ(PaintedAt(b), c.painted) << Describe(c.state);
    }
}

TEST_F(EffectButtonLookTest, ColourButtonsShowANewColourAtTheNextChangeOfState) {
    TiEffectButtonColor b;
    b.SetColorPressed(clBlue);
    b.SetColorHovered(clLime);
    b.SetColorPressedHovered(clYellow);
    b.SetColorDisabled(clGray);
    // The same effect bitmap is read after every step, so the colour shown is whatever the last
    // state change wrote into it.
    TiEffectBitmap* bitmap = b.Effect()->Bitmap();
    b.SetColor(clRed);
    // Unlike the state colours below, the normal colour is written to the bitmap as soon as it is
    // set.
    EXPECT_EQ(bitmap->Color(), clRed) << "Color shows at once";

    struct Step {
        const char* what;
        std::function<void()> change;
        TColor shown;
    };
    // Steps are cumulative: each one starts from the state the one before left. For example, "only
    // pressed" leaves the button pressed and not hovered.
    const Step steps[] = {
        {"hovered", [&] { b.SetHovered(true); }, clLime},
        {"pressed and hovered", [&] { b.SetPressed(true); }, clYellow},
        {"only pressed", [&] { b.SetHovered(false); }, clBlue},
        {"a new pressed colour waits", [&] { b.SetColorPressed(clNavy); }, clBlue},
        {"disabling alone changes nothing", [&] { b.SetEnabled(false); }, clBlue},
        {"the next change shows disabled", [&] { b.SetPressed(false); }, clGray},
        {"enabled again, released", [&] { b.SetEnabled(true), b.SetHovered(true), b.SetHovered(false); }, clRed},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(bitmap->Color(), s.shown) << s.what;
    }
}

TEST_F(EffectButtonLookTest, EnablingOrDisablingRepaintsTheButtonOnItsPage) {
    TiForm form;
    // Owned by the form. The button below is owned by the form but parented to the page, so it is
    // drawn into the page's buffer.
    auto* page = new TiContainer(&form);
    page->SetLive(false);
    page->SetBounds(0, 0, 12, 12);
    page->SetParent(&form);
    auto* b = new TiEffectButtonPro(&form);
    b->SetParent(page);
    b->SetBounds(2, 3, 4, 4);
    b->Effect()->SetFillBackground(true);
    b->Effect()->SetFillColor(clRed);
    b->EffectDisabled()->SetFillBackground(true);
    b->EffectDisabled()->SetFillColor(clGray);
    page->Load(nullptr);
    // The whole page is invalidated before the first Compose so that the buffer is drawn in full
    // once.
    page->InvalidateAll();
    page->Compose();
    // (3, 4) lies one pixel inside the button, whose corner is at (2, 3).
    auto pixel = [&] { return effecttest::PixelAt(*page->Buffer(), 3, 4); };
    EXPECT_EQ(pixel(), kRed);
    // No invalidate is called here: SetEnabled alone must mark the button for the next Compose.
    b->SetEnabled(false);
    page->Compose();
    EXPECT_EQ(pixel(), kGrey);
    b->SetEnabled(true);
    page->Compose();
    EXPECT_EQ(pixel(), kRed);
}

// This text is also the expected written form, so it holds only properties the writer emits, in
// the writer's order. Swatch's Cursor = 0 stays because the button default differs (1113, checked
// below).
const char* kPage = R"(object page: TiPage
  Left = 0
  Top = 0
  Width = 200
  Height = 100
  Visible = False
  object close: TiEffectButton
    Left = 10
    Top = 10
    Width = 20
    Height = 20
    LoadCache = True
    PressCategory = 'view'
    Style = ebsRadioButton
    SoundPress = click
    OnPressPage = page
    OnPressURL = 'www.kalmira.example'
    OnPressMenu = item
    OnPress = close_press
    OnPressScrollControl = swatch
    OnPressScrollStyle = ssDown
    EffectMask.FileName = 'i\layout\close_m.png'
    Bitmap = 'i\layout\close.png'
    BitmapDisabled = 'i\layout\close_d.png'
  end
  object swatch: TiEffectButtonColor
    Left = 40
    Top = 10
    Width = 20
    Height = 20
    Cursor = 0
    PressRepeat = True
    PressInterval = 100
    Effect.FillBackground = True
    ColorPressed = clRed
  end
  object strip: TiEffectButtonPro
    Left = 0
    Top = 0
    Width = 200
    Height = 25
    ScrollWindow = True
    EffectPressed.Bitmap.FileName = 'i\layout\strip.png'
  end
end
)";

// The page inside a form that also holds the referenced sound and menu
// item (whose own properties are not this test's concern).
std::string Declaration() {
    std::string text = "object main: TiForm\n";
    size_t from = 0;
    // Copies each line of kPage with its newline and an indent of two spaces, nesting the page
    // inside the form. kPage ends in a newline, so its last line is included too.
    for (size_t end; (end = std::string_view(kPage).find('\n', from)) != std::string::npos; from = end + 1)
        text += "  " + std::string(kPage + from, end - from + 1);
    // The sound and menu item named by SoundPress and OnPressMenu must exist in the form for those
    // references to resolve.
    return text + "  object click: TiMixerSound\n  end\n  object item: TiMenuItem\n  end\nend\n";
}

TEST(EffectButtonClasses, ADeclarationReadsAndWritesBackWithDefaultsLeftOut) {
    platform::HeadlessBackend* backend = new platform::HeadlessBackend;
    // The raw backend pointer is handed to a unique_ptr, so the application owns and deletes it.
    platform::Application app{std::unique_ptr<platform::Backend>(backend)};
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterEffectButtonClasses(registry);
    registry.Register<TiForm>("TiForm");
    // These are registered here only if the earlier registration calls did not already add them.
    if (!registry.Find("TiMixerSound")) registry.Register<TiMixerSound>("TiMixerSound");
    if (!registry.Find("TiMenuItem")) registry.Register<TiMenuItem>("TiMenuItem");
    int presses = 0;
    platform::HandlerTable handlers;
    // The handler's name matches "OnPress = close_press" in the declaration. presses counts the
    // calls.
    handlers.Add<void(platform::Component*)>("close_press", [&](platform::Component*) { ++presses; });

    TiForm form;
    platform::ReadDeclaration(form, platform::ParseDeclaration(Declaration(), "scene.txt"), "scene.txt", &handlers,
                              registry);
    const platform::DeclObject written = platform::WriteComponents(form, registry);
    ASSERT_FALSE(written.children.empty());
    // The form's first written child is the page, so the written page must equal kPage byte for
    // byte.
    EXPECT_EQ(platform::WriteDeclaration(written.children.front()), kPage);

    auto* close = dynamic_cast<TiEffectButton*>(form.FindComponent("close"));
    auto* swatch = dynamic_cast<TiEffectButtonColor*>(form.FindComponent("swatch"));
    auto* strip = dynamic_cast<TiEffectButtonPro*>(form.FindComponent("strip"));
    ASSERT_TRUE(close && swatch && strip);
    // close declares no Cursor, so this value is the default and is left out when written.
    EXPECT_EQ(close->Cursor(), 1113);
    EXPECT_EQ(close->Style(), ebsRadioButton);
    EXPECT_EQ(close->OnPressScrollControl(), swatch);
    EXPECT_EQ(close->OnPressScrollStyle(), ssDown);
    EXPECT_EQ(close->SoundPress(), form.FindComponent("click"));
    EXPECT_EQ(close->EffectMask()->FileName(), "i\\layout\\close_m.png");
    // Calling OnPress directly runs the handler bound from the table.
    close->OnPress(close);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(swatch->Cursor(), 0);
    // PressInterval is stored on the repeat timer.
    EXPECT_EQ(swatch->RepeatTimer().Interval(), 100u);
    EXPECT_EQ(strip->EffectPressed()->Bitmap()->FileName(), "i\\layout\\strip.png");
}

}  // namespace
