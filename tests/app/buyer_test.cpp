// What a house buyer needs of the configurator: the element being changed
// is plain to see and explained, its colour comes with a code and the
// nearest RAL colour, every change can be undone, nothing is lost at the
// end, a sampler drag can be cancelled and the colour panel never leaves
// its page. Headless, through the pointer, the keys and the settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "app/configurator.h"
#include "app/element_texts.h"
#include "app/headless_session.h"
#include "app/presentation.h"
#include "app/project_data.h"
#include "app/ral_classic.h"
#include "controls/group.h"
#include "effects/chrome.h"
#include "effects/effect_button_abstract.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_image.h"
#include "effects/effect_text.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "support/temp_dir.h"

namespace {

// Added to a control's Left and Top wherever form coordinates become session pointer or snapshot
// coordinates; for a control at Left 100, Top 40, Width 40 and Height 20, ClickOn presses at (25 +
// 100 + 20, 25 + 40 + 10) = (145, 75).
constexpr int kOrigin = 25;  // iPages in the window
// How many ticks Start lets a new session run before the test acts on it.
constexpr int kSlideIn = 40;
constexpr int kEscape = platform::NativeKeyEvent::kKeyEscape;
// Two distinct colours, so that a slot or channel holding kA can be told from one holding kB after
// saves, undos and restarts.
constexpr TColor kA = RGBColor(0x11, 0x22, 0x33), kB = RGBColor(0x44, 0x55, 0x66);

// Each test gets its own temporary config directory, headless backend and application. The session
// exists only between Start and Stop, and every helper except the static Nine dereferences
// session_, so those helpers need Start first.
class BuyerTest : public ::testing::Test {
protected:
    // app_ takes ownership of the backend while the raw backend_ pointer is kept for the session
    // and for Errors(). Members initialise in declaration order, so config_ already exists when
    // its path is exported, and the variable is set before any session can be built.
    BuyerTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        app_.SetTitle("Kalmira");
    }
    // Stop runs before unsetenv, so a running session is destroyed while XDG_CONFIG_HOME still
    // points at this test's directory. Resetting an already empty session_ does nothing.
    ~BuyerTest() override {
        Stop();
        unsetenv("XDG_CONFIG_HOME");
    }
    // Tests that restart call Stop and then Start again; the new session reads whatever the
    // previous one left in the settings file.
    void Start() {
        ClearProjects();
        TiForma::Options options;
        options.single_instance = false;
        session_ = std::make_unique<HeadlessSession>(*backend_, options);
        session_->Ticks(kSlideIn);
    }
    void Stop() {
        // Destroying the session is what writes the state at leaving: the restart test expects the
        // Ostatnie line in the file straight after Stop.
        session_.reset();
        ClearProjects();
    }
    Configurator& Colours() { return session_->Form().Colours(); }
    // dynamic_cast gives nullptr both for an unknown name and for a component of another type;
    // either way the failure message names the component.
    template <class T>
    T* Find(const std::string& name) {
        T* found = dynamic_cast<T*>(session_->Form().FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void MoveOver(const std::string& name, int dx = 0) {
        auto* c = Find<platform::Control>(name);
        // Aims at the control's centre, with integer halves, shifted dx pixels to the right; tests
        // call it with dx 0 and then 1, so the pointer also moves within the control and not only
        // onto it.
        session_->MoveTo(kOrigin + c->Left() + c->Width() / 2 + dx, kOrigin + c->Top() + c->Height() / 2);
    }
    void ClickOn(const std::string& name) {
        auto* c = Find<platform::Control>(name);
        // Same arithmetic as MoveOver without the shift, followed by a click.
        session_->Click(kOrigin + c->Left() + c->Width() / 2, kOrigin + c->Top() + c->Height() / 2);
    }
    void ClickPalette(int n) {
        TiEffectButtonPro* b = Colours().PaletteButton(n);
        // Palette buttons are clicked 9 pixels in from their top left corner rather than at their
        // centre.
        session_->Click(kOrigin + b->Left() + 9, kOrigin + b->Top() + 9);
    }
    void Press(int key, platform::ShiftState shift = 0) {
        // The cast to a reference throws std::bad_cast unless the form's window is a
        // HeadlessWindow; the single tick afterwards lets the form handle the key before the
        // caller asserts.
        dynamic_cast<platform::HeadlessWindow&>(session_->Form().Window()).InjectKey({key, shift});
        session_->Ticks(1);
    }
    std::string SettingsFile() {
        // Read in binary so that \r\n and \n stay as stored; if the file does not exist, nothing
        // is copied and the result is an empty string.
        std::ifstream in(platform::SettingsKey::FileOfKey(kSettingsKey), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSettingsFile(const std::string& text) {
        { platform::SettingsKey key(kSettingsKey, true); }
        // Runs after the SettingsKey opened with true and closed at once in the block above; the
        // file is then replaced whole, in binary, so the test decides every byte the session will
        // read.
        std::ofstream(platform::SettingsKey::FileOfKey(kSettingsKey), std::ios::binary) << text;
    }
    static std::string Nine(TColor c) {
        ChannelColours colours;
        // fill puts c into every channel, so Nine(kA) is the formatted composition with kA for
        // each element, the form a Kompozycja_ line takes.
        colours.fill(c);
        return FormatComposition(colours);
    }
    // A point of the front view's house that shows channel c.
    std::pair<int, int> PointOfChannel(int c) {
        // Scans every third pixel; a point is accepted only when the pixels two to its lower right
        // and two to its upper left show the same channel, which keeps it away from the element's
        // border. The result is in session coordinates.
        auto* view = Find<TiChrome>("widok_chrome");
        for (int y = 0; y < view->Height(); y += 3)
            for (int x = 0; x < view->Width(); x += 3)
                if (view->ChannelAt(x, y) == c && view->ChannelAt(x + 2, y + 2) == c &&
                    view->ChannelAt(x - 2, y - 2) == c)
                    return {kOrigin + view->Left() + x, kOrigin + view->Top() + y};
        // If no point qualifies, the test records a nonfatal failure and gets (0, 0).
        ADD_FAILURE() << "no channel " << c << " on the house";
        return {0, 0};
    }
    // Share of a control's area whose pixels pass the test.
    double Share(const std::string& name, const std::function<bool(int r, int g, int b)>& test) {
        // Two ticks first, so the snapshot shows the latest state.
        session_->Ticks(2);
        const std::vector<uint8_t> picture = session_->Snapshot();
        auto* c = Find<platform::Control>(name);
        int hits = 0, all = 0;
        for (int y = c->Top(); y < c->Top() + c->Height(); ++y)
            for (int x = c->Left(); x < c->Left() + c->Width(); ++x) {
                // The snapshot holds 3 bytes per pixel in rows of the session width, and the form
                // sits kOrigin in; pixel (10, 20) of the form in an 800 wide session starts at
                // byte ((20 + 25) * 800 + 10 + 25) * 3 = 108105.
                const uint8_t* p = &picture[(static_cast<size_t>(y + kOrigin) * session_->Width() + x + kOrigin) * 3];
                // Bytes are stored blue, green, red, so they are handed to the test in reverse.
                hits += test(p[2], p[1], p[0]);
                ++all;
            }
        // Fraction of the control's pixels that passed, from 0 to 1.
        return static_cast<double>(hits) / all;
    }

    // Declared first, so it exists before the constructor body exports its path, and it is
    // destroyed last, after session_ and app_.
    TempDir config_;
    // Not owning: app_ owns the backend and deletes it.
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    // Empty before Start and after Stop.
    std::unique_ptr<HeadlessSession> session_;
};

// The dark fill of a selected element row.
bool SelectedFill(int r, int g, int b) {
    // Each channel may differ from the fill's by up to 6, so pixels close to the fill still count.
    return std::abs(r - 0x4A) <= 6 && std::abs(g - 0x48) <= 6 && std::abs(b - 0x43) <= 6;
}

TEST_F(BuyerTest, TheSelectedRowIsFilledAndThePanelNamesItsElement) {
    Start();
    ClickOn("kanal_opaski");
    ASSERT_EQ(Colours().SelectedChannel(), 6);
    // Pressed, and pressed under the pointer: a filled dark row; a row only
    // hovered or not at all has none of that fill.
    EXPECT_GT(Share("kanal_opaski", SelectedFill), 0.5);
    MoveOver("kanal_dach");
    // Moving the pointer onto another row keeps the fill on the selected one: more than half its
    // pixels still match, while the other rows stay under 5 percent.
    EXPECT_GT(Share("kanal_opaski", SelectedFill), 0.5);
    EXPECT_LT(Share("kanal_dach", SelectedFill), 0.05);
    EXPECT_LT(Share("kanal_komin", SelectedFill), 0.05);

    auto* panel = Find<TiEffectText>("paleta_info");
    EXPECT_TRUE(EffectivelyVisible(panel));
    // rfind(prefix, 0) == 0 means the text starts with the prefix: the element's label, two spaces
    // and the start of the colour code.
    EXPECT_EQ(panel->Text().rfind("OPASKI  #", 0), 0u) << panel->Text();
    ClickOn("kanal_sciany");
    // The panel's text is CP1250, so the expected prefix with its accented letter is converted
    // before comparing.
    EXPECT_EQ(panel->Text().rfind(platform::Utf8ToCp1250("ŚCIANY  #"), 0), 0u) << panel->Text();
}

TEST_F(BuyerTest, ThePanelShowsTheColourCodeAndTheNearestRalColour) {
    Start();
    ClickOn("kanal_dach");
    Colours().SetFromColour(RGBColor(0xE6, 0xD2, 0xB5));
    // Three lines joined by \r\n: label and hex code, RAL number, RAL name.
    EXPECT_EQ(Find<TiEffectText>("paleta_info")->Text(), "DACH  #E6D2B5\r\nRAL 1015\r\nLight ivory");
    Colours().SetFromColour(RGBColor(0x82, 0x55, 0x2E));
    EXPECT_EQ(Find<TiEffectText>("paleta_info")->Text(), "DACH  #82552E\r\nRAL 8003\r\nClay brown");
}

TEST_F(BuyerTest, EveryElementHasAPlainDescription) {
    // ElementDescription returns CP1250 and is converted to UTF-8 to be compared with this
    // literal; no session is needed.
    EXPECT_EQ(platform::Cp1250ToUtf8(ElementDescription(5)), "OPASKI — obramowania okien i drzwi");
    // Each channel's description must start with its label and a dash in CP1250 and carry more
    // than 12 bytes after the label.
    for (int c = 0; c < kChannelCount; ++c) {
        const std::string description = ElementDescription(c);
        EXPECT_EQ(description.rfind(ElementLabel(c) + platform::Utf8ToCp1250(" — "), 0), 0u) << description;
        EXPECT_GT(description.size(), ElementLabel(c).size() + 12) << description;
    }
}

TEST_F(BuyerTest, ARowPulsesItsElementAndTheHouseMarksTheRowWithHints) {
    Start();
    auto* view = Find<TiChrome>("widok_chrome");
    auto* hint = Find<TiEffectText>("hint_projekty");
    MoveOver("kanal_opaski");
    MoveOver("kanal_opaski", 1);
    EXPECT_EQ(view->HoverChannel(), 5) << "the row pulses its element on the house";
    EXPECT_TRUE(hint->Visible());
    EXPECT_EQ(hint->Text(), ElementDescription(5));

    // (5, 5) is below kOrigin on both axes, so the pointer is outside the form, over no row and
    // not over the house.
    session_->MoveTo(5, 5);
    EXPECT_EQ(view->HoverChannel(), -1);
    EXPECT_FALSE(hint->Visible());

    // Over the roof on the picture: the DACH row is marked and the hint
    // explains the roof; off the house both go.
    const auto [x, y] = PointOfChannel(2);
    session_->MoveTo(x, y);
    session_->MoveTo(x + 1, y);
    // The roof is channel 2, and the row it marks is DACH.
    EXPECT_EQ(Colours().MarkedRow(), 2);
    auto* mark = Find<TiEffectImage>("kanal_wskaznik");
    auto* roof_row = Find<platform::Control>("kanal_dach");
    EXPECT_TRUE(mark->Visible());
    EXPECT_EQ(mark->Top(), roof_row->Top());
    // The swatch keeps the element's true colour: the mark lies beside it.
    auto* swatch = Find<platform::Control>("kolor_dach");
    // The mark starts right of the swatch and ends at the row's right edge.
    EXPECT_GE(mark->Left(), swatch->Left() + swatch->Width());
    EXPECT_EQ(mark->Left() + mark->Width(), roof_row->Left() + roof_row->Width());
    EXPECT_TRUE(hint->Visible());
    EXPECT_EQ(hint->Text(), ElementDescription(2));
    // Straight from a row onto the house: the row's element fades, the
    // house's own goes on pulsing and explains itself.
    MoveOver("kanal_opaski");
    // Going straight from the kanal_opaski row onto the house, the house's channel wins both the
    // pulse and the marked row.
    session_->MoveTo(x, y);
    session_->MoveTo(x + 1, y);
    EXPECT_EQ(view->HoverChannel(), 2);
    EXPECT_EQ(Colours().MarkedRow(), 2);
    EXPECT_TRUE(hint->Visible());
    EXPECT_EQ(hint->Text(), ElementDescription(2));
    session_->MoveTo(5, 5);
    // Leaving for (5, 5) clears the marked row, the mark and the hint together.
    EXPECT_EQ(Colours().MarkedRow(), -1);
    EXPECT_FALSE(mark->Visible());
    EXPECT_FALSE(hint->Visible());
}

TEST_F(BuyerTest, CtrlCCopiesTheNineElementsWithColoursAndRalCodes) {
    Start();
    ClickOn("kanal_dach");
    // The nearest chart colour of this colour is RAL 8003, which the first clipboard line must
    // show.
    Colours().SetFromColour(RGBColor(0x80, 0x54, 0x2F));
    Press('C', platform::ssCtrl);
    const std::string text = platform::ClipboardText();
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    // Every line needs a hex code and a RAL code, and there must be one line per channel.
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find('#'), std::string::npos) << line;
        EXPECT_NE(line.find("RAL "), std::string::npos) << line;
    }
    EXPECT_EQ(count, kChannelCount) << text;
    // The label padded to ten characters, the hex code, two spaces, the RAL code and name, ended
    // by \n; DACH comes first.
    EXPECT_EQ(text.rfind("DACH      #80542F  RAL 8003 Clay brown\n", 0), 0u) << "the list's order, roof first";
    EXPECT_NE(text.find("COKÓŁ     #"), std::string::npos) << "UTF-8 for other programs";
    // Ctrl+C must not end the program.
    EXPECT_FALSE(app_.Terminated());
}

TEST_F(BuyerTest, EveryKindOfChangeIsOneStepBackAndForward) {
    Start();
    Configurator& colours = Colours();
    const ChannelColours project = colours.CurrentColours();
    ClickOn("kanal_dach");
    // Three changes of three kinds follow: a palette click, a stored composition and a drag on the
    // colour map.
    ClickPalette(2);
    const ChannelColours clicked = colours.CurrentColours();
    ClickOn("kompozycja_przycisk_4");
    const ChannelColours set = colours.CurrentColours();
    // A wheel drag of several moves is one step.
    ClickOn("kanal_komin");
    ClickOn("paleta_button_kolor");
    auto* map = Find<platform::Control>("paleta_mapa");
    // Press, two moves and release on paleta_mapa give three colour updates but must make one
    // history step, for an undo count of 3 in all.
    session_->MoveTo(kOrigin + map->Left() + 99, kOrigin + map->Top() + 55);
    session_->Press();
    session_->MoveTo(kOrigin + map->Left() + 55, kOrigin + map->Top() + 99);
    session_->MoveTo(kOrigin + map->Left() + 11, kOrigin + map->Top() + 55);
    session_->Release();
    const ChannelColours dragged = colours.CurrentColours();
    ASSERT_NE(dragged, set);
    EXPECT_EQ(colours.History().UndoCount(), 3u);

    // Undo walks the three states back in reverse; each restores the composition number and its
    // pressed button too, and the project's starting state is composition 1.
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), set);
    EXPECT_EQ(colours.CurrentComposition(), 4);
    EXPECT_TRUE(Find<TiEffectButtonAbstract>("kompozycja_przycisk_4")->Pressed());
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), clicked);
    EXPECT_EQ(colours.CurrentComposition(), Configurator::kNoComposition);
    EXPECT_FALSE(Find<TiEffectButtonAbstract>("kompozycja_przycisk_4")->Pressed());
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), project);
    EXPECT_EQ(colours.CurrentComposition(), 1);
    EXPECT_EQ(Find<TiChrome>("widok_chrome")->ChannelColor(2), project[2]) << "the house follows";
    // A fourth undo, with the history used up, leaves the colours as they are.
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), project) << "nothing more to undo";

    // Ctrl+Y and Ctrl+Shift+Z both redo.
    Press('Y', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), clicked);
    Press('Z', platform::ssCtrl | platform::ssShift);
    EXPECT_EQ(colours.CurrentColours(), set);
    Press('Y', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentColours(), dragged);
    // A new change drops what could be redone.
    Press('Z', platform::ssCtrl);
    ClickOn("kompozycja_przycisk_2");
    Press('Y', platform::ssCtrl);
    EXPECT_EQ(colours.CurrentComposition(), 2);
    EXPECT_FALSE(app_.Terminated());
}

TEST_F(BuyerTest, AHundredAndMoreStepsGoBack) {
    Start();
    Configurator& colours = Colours();
    const ChannelColours start = colours.CurrentColours();
    ClickOn("kanal_dach");
    // Palette buttons 1 and 2 alternate, so no two clicks in a row pick the same one; 150 clicks
    // must give 150 steps with none dropped.
    for (int i = 0; i < 150; ++i) ClickPalette(1 + i % 2);
    EXPECT_EQ(colours.History().UndoCount(), 150u);
    // Undo returns true while a step remains; all 150 succeed and end at the starting colours.
    for (int i = 0; i < 150; ++i) EXPECT_TRUE(colours.Undo()) << i;
    EXPECT_EQ(colours.CurrentColours(), start);
}

TEST_F(BuyerTest, UndoingASaveGivesTheSlotItsFormerColoursInTheFileToo) {
    // Composition ids 11 to 14 are the slots written as Kompozycja_1 to Kompozycja_4, so
    // kompozycja_zapisz_12 writes Kompozycja_2. Here slot 1 starts with kA in every channel.
    WriteSettingsFile("Kompozycja_1=" + Nine(kA) + "\n");
    Start();
    ClickOn("kanal_dach");
    Colours().SetFromColour(kB);
    ClickOn("kompozycja_zapisz_11");
    ClickOn("kompozycja_zapisz_12");
    EXPECT_EQ(Colours().Composition(11)[2], kB);
    EXPECT_NE(SettingsFile().find("Kompozycja_2=#"), std::string::npos);

    // The first undo takes back the save into slot 2: its button is disabled again and its line is
    // written empty, while slot 1 keeps kB.
    Press('Z', platform::ssCtrl);
    EXPECT_FALSE(Find<platform::Control>("kompozycja_przycisk_12")->Enabled()) << "slot 2 was free";
    EXPECT_EQ(SettingsFile(), "Kompozycja_1=" + FormatComposition(Colours().Composition(11)) + "\nKompozycja_2=\n");
    // The second undo puts slot 1's kA back in memory and in the file, but leaves the current
    // colours as they were before that save, with no composition chosen.
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(SettingsFile(), "Kompozycja_1=" + Nine(kA) + "\nKompozycja_2=\n");
    EXPECT_EQ(Colours().Composition(11)[2], kA);
    EXPECT_EQ(Colours().CurrentColours()[2], kB) << "the colours as before the save";
    EXPECT_EQ(Colours().CurrentComposition(), Configurator::kNoComposition);
    // Redoing the first save puts kB back in slot 1, selects it and writes it to the file.
    Press('Y', platform::ssCtrl);
    EXPECT_EQ(Colours().Composition(11)[2], kB);
    EXPECT_EQ(Colours().CurrentComposition(), 11);
    EXPECT_NE(SettingsFile().find("Kompozycja_1=" + FormatComposition(Colours().CurrentColours())), std::string::npos);
}

TEST_F(BuyerTest, ThePlusSavesIntoTheFirstFreeSlotElseTheFirstUndoably) {
    // Slots 1 and 3 are taken; 2 and 4 are free.
    WriteSettingsFile("Kompozycja_1=" + Nine(kA) + "\nKompozycja_3=" + Nine(kA) + "\n");
    Start();
    ClickOn("kanal_dach");
    Colours().SetFromColour(kB);
    // The first plus takes slot 2 (id 12) and selects it; the second skips the taken 13 and fills
    // 14.
    ClickOn("kompozycja_dodaj");
    EXPECT_TRUE(Find<platform::Control>("kompozycja_przycisk_12")->Enabled());
    EXPECT_EQ(Colours().Composition(12)[2], kB);
    EXPECT_EQ(Colours().CurrentComposition(), 12);
    session_->Ticks(40);  // not a double click
    ClickOn("kompozycja_dodaj");
    EXPECT_EQ(Colours().Composition(14)[2], kB);
    // All four in use: the first slot takes them, and undo gives it back.
    Colours().SetFromColour(RGBColor(9, 9, 9));
    session_->Ticks(40);
    ClickOn("kompozycja_dodaj");
    EXPECT_EQ(Colours().Composition(11)[2], RGBColor(9, 9, 9));
    Press('Z', platform::ssCtrl);
    EXPECT_EQ(Colours().Composition(11)[2], kA);
    EXPECT_NE(SettingsFile().find("Kompozycja_1=" + Nine(kA)), std::string::npos);
}

TEST_F(BuyerTest, EscapeEndsASamplerDragAndPutsBackTheColour) {
    Start();
    ClickOn("kanal_dach");
    ClickOn("paleta_button_kolor");
    const ChannelColours before = Colours().CurrentColours();
    // Kept to show that a cancelled drag adds no step.
    const size_t steps = Colours().History().UndoCount();
    auto* sampler = Find<TiEffectButtonAbstract>("paleta_probnik");
    MoveOver("paleta_probnik");
    session_->Press();
    session_->MoveTo(30, 8);  // the window's frame
    // Dragging the sampler changes the roof colour before the drag is cancelled.
    ASSERT_NE(Colours().CurrentColours(), before);
    // Escape during the drag cancels it: sampling ends, the sampler button comes up, the colours
    // and the house's roof colour return, and the program keeps running.
    Press(kEscape);
    EXPECT_FALSE(app_.Terminated()) << "the Escape was the drag's";
    EXPECT_FALSE(Colours().Sampling());
    EXPECT_FALSE(sampler->Pressed());
    EXPECT_EQ(Colours().CurrentColours(), before);
    EXPECT_EQ(Find<TiChrome>("widok_chrome")->ChannelColor(2), before[2]);
    EXPECT_EQ(Colours().History().UndoCount(), steps) << "a cancelled drag is no step";
    // The rest of the drag changes nothing; then Escape ends the program.
    session_->MoveTo(31, 9);
    session_->Release();
    EXPECT_EQ(Colours().CurrentColours(), before);
    Press(kEscape);
    EXPECT_TRUE(app_.Terminated());
}

TEST_F(BuyerTest, UnsavedColoursWithEverySlotFullComeBackAtTheNextStart) {
    std::string full;
    // All four slots hold kA, so no slot is free for unsaved colours.
    for (int n = 1; n <= 4; ++n) full += "Kompozycja_" + std::to_string(n) + "=" + Nine(kA) + "\n";
    WriteSettingsFile(full);
    Start();
    ClickOn("kanal_dach");
    Colours().SetFromColour(kB);
    const ChannelColours mine = Colours().CurrentColours();
    Stop();
    // Stopping with unsaved colours and no free slot appends an Ostatnie line holding them after
    // the four slots.
    EXPECT_EQ(SettingsFile(), full + "Ostatnie=" + FormatComposition(mine) + "\n");

    Start();
    // The next start brings them back with no composition selected, every composition button up
    // and kB on the roof.
    EXPECT_EQ(Colours().CurrentColours(), mine);
    EXPECT_EQ(Colours().CurrentComposition(), Configurator::kNoComposition);
    for (int n = 1; n <= Configurator::kCompositionCount; ++n)
        EXPECT_FALSE(Find<TiEffectButtonAbstract>("kompozycja_przycisk_" + std::to_string(n))->Pressed()) << n;
    EXPECT_EQ(Find<TiChrome>("widok_chrome")->ChannelColor(2), kB);
    // The project's colours are one click away; leaving for them forgets
    // the kept ones.
    ClickOn("kompozycja_przycisk_1");
    Stop();
    EXPECT_EQ(SettingsFile(), full + "Ostatnie=\n");
    Start();
    EXPECT_EQ(Colours().CurrentComposition(), 1);
}

// Every control of the colour panel that shows lies inside the page.
void ExpectPanelInsidePage(TiGroup* panel, const std::string& where) {
    // Nested groups are checked recursively, then the group is itself tested as a control. Members
    // that are not TiControls, are hidden or have an empty visible rectangle are skipped; the rest
    // must lie within 0 to 800 across and 0 to 600 down.
    for (int i = 0; i < panel->MemberCount(); ++i) {
        platform::Control* member = panel->Member(i);
        if (auto* group = dynamic_cast<TiGroup*>(member)) ExpectPanelInsidePage(group, where);
        auto* control = dynamic_cast<TiControl*>(member);
        if (!control || !EffectivelyVisible(control)) continue;
        const TiRect r = control->GetVisibleRect();
        if (r.Width <= 0 || r.Height <= 0) continue;
        EXPECT_GE(r.X, 0) << where << " " << control->Name();
        EXPECT_GE(r.Y, 0) << where << " " << control->Name();
        EXPECT_LE(r.X + r.Width, 800) << where << " " << control->Name();
        EXPECT_LE(r.Y + r.Height, 600) << where << " " << control->Name();
    }
}

TEST_F(BuyerTest, TheColourPanelStaysInsideItsPageInEveryCornerAndView) {
    Start();
    ClickOn("kanal_dach");
    auto* panel = Find<TiGroup>("paleta_grupa");
    // Each corner is a drag of 2000 pixels on both axes, far past any page edge.
    const struct {
        const char* corner;
        int x, y;
    } corners[] = {{"top left", -2000, -2000}, {"top right", 2000, -2000}, {"bottom left", -2000, 2000},
                   {"bottom right", 2000, 2000}};
    // The panel is not reset between runs, so each drag starts where the previous one left it.
    for (const auto& corner : corners)
        for (const char* first : {"paleta_button_tablica", "paleta_button_kolor"}) {
            const std::string second =
                std::string(first) == "paleta_button_tablica" ? "paleta_button_kolor" : "paleta_button_tablica";
            ClickOn(first);
            auto* mover = Find<platform::Control>("paleta_mover");
            // Grabs the mover 60 pixels in from its left and 8 down, then drags in two halves
            // before releasing.
            session_->MoveTo(kOrigin + mover->Left() + 60, kOrigin + mover->Top() + 8);
            session_->Press();
            session_->MoveTo(kOrigin + mover->Left() + 60 + corner.x / 2, kOrigin + mover->Top() + 8 + corner.y / 2);
            session_->MoveTo(kOrigin + mover->Left() + 60 + corner.x, kOrigin + mover->Top() + 8 + corner.y);
            session_->Release();
            const std::string where = std::string(corner.corner) + " from " + first;
            ExpectPanelInsidePage(panel, where);
            // The other view is taller or shorter: it stays inside too.
            ClickOn(second);
            ExpectPanelInsidePage(panel, where + " then the other view");
            const TiRect r = panel->BoundsRect();
            EXPECT_LE(r.Y + r.Height, 600) << where;
            EXPECT_LE(r.X + r.Width, 800) << where;
        }
}

TEST_F(BuyerTest, ALinkWithNothingToOpenItSaysSoInTheErrorMessage) {
    Start();
    // Every start request now reports failure; the empty function after the click resets the
    // program starter.
    platform::SetProgramStarter([](const std::vector<std::string>&, const std::string&) { return false; });
    ClickOn("kontakt_www");
    platform::SetProgramStarter({});
    const std::vector<std::string> errors = backend_->Errors();
    // Exactly one error message is expected.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No program could open the address http://"), std::string::npos) << errors[0];
    EXPECT_FALSE(app_.Terminated());
}

// The desktop's opener starts but finds no program for the address (its
// status 3): the window says so all the same. Any other status may be the
// status of a browser the opener ran, and says nothing.
TEST_F(BuyerTest, ALinkWhoseOpenerFindsNoProgramSaysSoInTheErrorMessage) {
    Start();
    // PATH is saved, as an empty string if unset, so it can be restored after each click.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Status 4 runs first and must leave the error list empty, so the single error counted for
    // status 3 comes from that run.
    for (const int status : {4, 3}) {
        SCOPED_TRACE(status);
        const std::string opener = config_.Path() + "/xdg-open";
        // A shell script that only exits with the given status; chmod 0700 makes it executable.
        std::ofstream(opener) << "#!/bin/sh\nexit " << status << "\n";
        ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
        // While clicking, PATH holds only the temporary directory, so this script is the xdg-open
        // that is found.
        setenv("PATH", config_.Path().c_str(), 1);
        ClickOn("kontakt_www");
        setenv("PATH", path.c_str(), 1);
        // The opener's end is heard on another thread and posted to the loop.
        for (int i = 0; i < (status == 3 ? 200 : 20) && backend_->Errors().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            session_->Ticks(1);
        }
        const std::vector<std::string> errors = backend_->Errors();
        if (status != 3) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("No program could open the address http://"), std::string::npos) << errors[0];
    }
}

}  // namespace
