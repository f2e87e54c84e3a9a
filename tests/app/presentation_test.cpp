// The presentation end to end on the headless back end: its scene read,
// started and driven by pointer and clock; what the user sees and what
// lands in the settings file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/colour_tables.h"
#include "app/colour_wheel.h"
#include "app/headless_session.h"
#include "app/presentation.h"
#include "app/project_data.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_button_abstract.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_group.h"
#include "effects/effect_image.h"
#include "effects/effect_slide_show.h"
#include "effects/effect_text.h"
#include "platform/cursors.h"
#include "platform/headless/headless_backend.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "resources/archive_writer.h"
#include "support/temp_dir.h"

namespace {

// Limits the size of the files the process writes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Where iPages lies in the window.
constexpr int kOrigin = 25;
// Enough director ticks for the groups to slide in.
constexpr int kSlideIn = 40;

class PresentationTest : public ::testing::Test {
protected:
    PresentationTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        app_.SetTitle("Kalmira");
    }
    ~PresentationTest() override { unsetenv("XDG_CONFIG_HOME"); }

    void Start() {
        ClearProjects();
        TiForma::Options options;
        options.single_instance = false;
        session_ = std::make_unique<HeadlessSession>(*backend_, options);
        session_->Ticks(kSlideIn);
    }
    // Ends the run as the program does: the form is destroyed.
    void Stop() {
        session_.reset();
        ClearProjects();
    }
    template <class T>
    T* Find(const std::string& name) {
        T* found = dynamic_cast<T*>(session_->Form().FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks the middle of a control of iPages.
    void ClickOn(const std::string& name) {
        auto* control = Find<platform::Control>(name);
        session_->Click(kOrigin + control->Left() + control->Width() / 2, kOrigin + control->Top() + control->Height() / 2);
    }
    std::string SettingsFile() {
        std::ifstream in(platform::SettingsKey::FileOfKey(kSettingsKey), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A settings file as another program or a hand edit leaves it.
    void WriteSettingsFile(const std::string& text) {
        { platform::SettingsKey key(kSettingsKey, true); }
        std::ofstream(platform::SettingsKey::FileOfKey(kSettingsKey), std::ios::binary) << text;
    }
    // What composition button and swatch t show.
    void ExpectUserComposition(int t, bool in_use, TColor first_channel) {
        const std::string n = std::to_string(t);
        EXPECT_EQ(Find<platform::Control>("kompozycja_przycisk_" + n)->Enabled(), in_use) << t;
        EXPECT_EQ(Find<TiChrome>("kompozycja_chrome_" + n)->Visible(), in_use) << t;
        EXPECT_EQ(Find<TiChrome>("kompozycja_chrome_" + n)->ChannelColor(0), first_channel) << t;
        EXPECT_EQ(session_->Form().Colours().Composition(t)[0], first_channel) << t;
    }

    TempDir config_;
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<HeadlessSession> session_;
};

TEST_F(PresentationTest, StartsWithTheProjectAndTheFrontView) {
    Start();
    ASSERT_NE(session_->Form().ShownProject(), nullptr);
    EXPECT_EQ(Find<TiEffectText>("nazwa_tekst")->Text(), session_->Form().ShownProject()->name);
    EXPECT_EQ(Find<TiEffectText>("autor_tekst")->Text(), AuthorsText(*session_->Form().ShownProject()));
    auto* main_view = Find<TiChrome>("widok_chrome");
    auto* mini_view = Find<TiChrome>("widok_mini_chrome");
    EXPECT_EQ(main_view->Frame(), 1);
    EXPECT_EQ(mini_view->Frame(), 2);
    EXPECT_EQ(Find<TiEffectSlideShow>("widok_mini_podpis")->FileActive(), 1);
    EXPECT_TRUE(main_view->Enabled()) << "its group has slid in";
    EXPECT_EQ(session_->Form().Colours().CurrentComposition(), 1);
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(main_view->ChannelColor(c), session_->Form().ShownProject()->colors[c]);

    // The mini view swaps front and back, and back again.
    ClickOn("widok_mini_przycisk");
    EXPECT_EQ(main_view->Frame(), 2);
    EXPECT_EQ(mini_view->Frame(), 1);
    EXPECT_EQ(Find<TiEffectSlideShow>("widok_mini_podpis")->FileActive(), 0);
    ClickOn("widok_mini_przycisk");
    EXPECT_EQ(main_view->Frame(), 1);
    EXPECT_EQ(mini_view->Frame(), 2);

    // The window shows the house: the view's area is not the page's white.
    const std::vector<uint8_t> picture = session_->Snapshot();
    int coloured = 0;
    for (int y = 109; y < 579; y += 10)
        for (int x = 15; x < 615; x += 10) {
            const uint8_t* p = &picture[(static_cast<size_t>(y + kOrigin) * session_->Width() + x + kOrigin) * 3];
            coloured += !(p[0] == 255 && p[1] == 255 && p[2] == 255);
        }
    EXPECT_GT(coloured, 47 * 60 / 2);
}

// The entry shows the first project while the window is hidden; its groups
// slide in only once the start step has shown the window's first picture,
// so the house's pictures are not decoded on the way to it.
TEST_F(PresentationTest, TheGroupsSlideInOnceTheWindowHasShownItsFirstPicture) {
    ClearProjects();
    TiForma::Options options;
    options.single_instance = false;
    const std::unique_ptr<TiForma> form = CreatePresentation(options);
    form->Pages()->Start();
    auto* house = dynamic_cast<TiEffectGroup*>(form->FindComponent("widok_grupa"));
    ASSERT_NE(house, nullptr);
    EXPECT_FALSE(house->Transition().Running()) << "the window is still hidden";
    ASSERT_TRUE(app_.OnIdle);
    bool done = false;
    app_.OnIdle(done);  // the start step
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(house->Transition().Running());
}

TEST_F(PresentationTest, AChannelAndAPaletteColourRecolourTheHouseAndTheSwatch) {
    Start();
    Configurator& colours = session_->Form().Colours();
    ClickOn("kanal_dach");
    ASSERT_EQ(colours.SelectedChannel(), 3);
    EXPECT_TRUE(Find<platform::Control>("paleta_grupa")->Visible());

    const TColor chosen = colours.PaletteColour(3, 2);
    ASSERT_NE(chosen, kNoColour);
    session_->Click(kOrigin + colours.PaletteButton(2)->Left() + 9, kOrigin + colours.PaletteButton(2)->Top() + 9);
    EXPECT_EQ(colours.CurrentColours()[2], chosen);
    EXPECT_EQ(colours.CurrentComposition(), Configurator::kNoComposition);
    EXPECT_EQ(Find<TiChrome>("widok_chrome")->ChannelColor(2), chosen);
    auto* swatch = Find<TiEffectImage>("kolor_dach");
    EXPECT_EQ(swatch->Effect()->FillColor(), chosen);
    session_->Ticks(2);  // the page shows a change at the next director tick
    const std::vector<uint8_t> picture = session_->Snapshot();
    const uint8_t* p = &picture[(static_cast<size_t>(kOrigin + swatch->Top() + 4) * session_->Width() + kOrigin +
                                 swatch->Left() + 4) *
                                3];
    EXPECT_EQ(RGBColor(p[2], p[1], p[0]), chosen) << "the swatch shows exactly the palette colour";

    // Pressing the selected channel again hides the palette.
    ClickOn("kanal_dach");
    EXPECT_EQ(colours.SelectedChannel(), 0);
    EXPECT_FALSE(Find<platform::Control>("paleta_grupa")->Visible());
}

TEST_F(PresentationTest, AClickOnTheHousePicksTheChannelUnderThePointer) {
    Start();
    auto* view = Find<TiChrome>("widok_chrome");
    // The first point of the roof found on the picture.
    int hit_x = -1, hit_y = -1;
    for (int y = 0; y < view->Height() && hit_x < 0; y += 3)
        for (int x = 0; x < view->Width(); x += 3)
            if (view->ChannelAt(x, y) == 2 && view->ChannelAt(x + 2, y + 2) == 2) {
                hit_x = x + 1, hit_y = y + 1;
                break;
            }
    ASSERT_GE(hit_x, 0) << "the front view shows a roof";
    session_->Click(kOrigin + view->Left() + hit_x, kOrigin + view->Top() + hit_y);
    EXPECT_EQ(session_->Form().Colours().SelectedChannel(), 3);
    EXPECT_TRUE(Find<TiEffectButtonAbstract>("kanal_dach")->Pressed());
}

TEST_F(PresentationTest, ACompositionButtonAppliesItsNineColoursWithOneClick) {
    Start();
    Configurator& colours = session_->Form().Colours();
    auto* view = Find<TiChrome>("widok_chrome");
    for (int n : {5, 1, 9}) {
        ClickOn("kompozycja_przycisk_" + std::to_string(n));
        EXPECT_EQ(colours.CurrentComposition(), n);
        EXPECT_TRUE(Find<TiEffectButtonAbstract>("kompozycja_przycisk_" + std::to_string(n))->Pressed());
        for (int c = 0; c < kChannelCount; ++c) {
            EXPECT_EQ(colours.CurrentColours()[c], colours.Composition(n)[c]) << n << " " << c;
            EXPECT_EQ(view->ChannelColor(c), colours.Composition(n)[c]) << n << " " << c;
        }
    }
    EXPECT_FALSE(Find<TiEffectButtonAbstract>("kompozycja_przycisk_5")->Pressed()) << "radio buttons";
    // An empty user slot is disabled: a click on it changes nothing.
    ClickOn("kompozycja_przycisk_12");
    EXPECT_EQ(colours.CurrentComposition(), 9);
}

TEST_F(PresentationTest, TheWheelTheTriangleAndTheSamplerColourTheSelectedChannel) {
    Start();
    Configurator& colours = session_->Form().Colours();
    ClickOn("kanal_dach");
    ClickOn("paleta_button_kolor");
    session_->Ticks(kSlideIn);
    auto* map = Find<platform::Control>("paleta_mapa");
    ASSERT_TRUE(map->Visible());
    const auto at_map = [&](int x, int y) { session_->MoveTo(kOrigin + map->Left() + x, kOrigin + map->Top() + y); };

    // The ring at the right of the centre: hue 0, whatever the saturation
    // and value, so red leads and green equals blue.
    at_map(99, 55);
    session_->Press();
    session_->Release();
    const RGBTriple ring = TripleFromColor(colours.CurrentColours()[2]);
    EXPECT_GE(ring.red, ring.green);
    EXPECT_EQ(ring.green, ring.blue);

    // A drag that starts in the triangle stays with the triangle, in the
    // map's own coordinates, keeping the ring's hue.
    at_map(60, 50);
    session_->Press();
    at_map(70, 60);
    session_->Release();
    EXPECT_EQ(colours.CurrentColours()[2], ColorFromTriple(PackTriple(HSVToRGB(TriangleColourAt(70, 60, 0)))));
    EXPECT_EQ(Find<TiChrome>("widok_chrome")->ChannelColor(2), colours.CurrentColours()[2]);

    // The sampler: the pipette while held, the pixel under the pointer, and
    // no change where nothing can be read (off the screen).
    auto* sampler = Find<TiEffectButtonAbstract>("paleta_probnik");
    session_->MoveTo(kOrigin + sampler->Left() + 9, kOrigin + sampler->Top() + 9);
    session_->Press();
    EXPECT_EQ(platform::ScreenCursor(), 1119);
    const std::vector<uint8_t> picture = session_->Snapshot();
    const int px = 30, py = 8;  // the window's own frame
    const uint8_t* p = &picture[(static_cast<size_t>(py) * session_->Width() + px) * 3];
    session_->MoveTo(px, py);
    EXPECT_EQ(colours.CurrentColours()[2], RGBColor(p[2], p[1], p[0]));
    session_->MoveTo(-20000, -20000);
    EXPECT_EQ(colours.CurrentColours()[2], RGBColor(p[2], p[1], p[0]));
    session_->Release();
    EXPECT_EQ(platform::ScreenCursor(), 0);
    EXPECT_FALSE(sampler->Pressed());
    EXPECT_FALSE(colours.Sampling());
}

TEST_F(PresentationTest, SavedAndUnsavedCompositionsComeBackAfterARestart) {
    Start();
    ClickOn("kanal_sciany");
    Configurator& colours = session_->Form().Colours();
    colours.SetFromColour(RGBColor(10, 20, 30));
    ClickOn("kompozycja_zapisz_12");
    EXPECT_EQ(colours.CurrentComposition(), 12);
    EXPECT_NE(SettingsFile().find("Kompozycja_2=#"), std::string::npos) << SettingsFile();
    EXPECT_EQ(SettingsFile().find("Kompozycja_1="), std::string::npos);

    // Colours changed by hand and left unsaved go to the lowest free slot.
    colours.SetFromColour(RGBColor(40, 50, 60));
    Stop();
    const std::string settings = SettingsFile();
    EXPECT_NE(settings.find("Kompozycja_1=#"), std::string::npos) << settings;
    EXPECT_NE(settings.find("#28323C"), std::string::npos) << "walls (channel 8) as red 40 green 50 blue 60: " << settings;

    Start();
    EXPECT_TRUE(Find<platform::Control>("kompozycja_przycisk_11")->Enabled());
    EXPECT_TRUE(Find<platform::Control>("kompozycja_przycisk_12")->Enabled());
    EXPECT_FALSE(Find<platform::Control>("kompozycja_przycisk_13")->Enabled());
    EXPECT_TRUE(Find<platform::Control>("kompozycja_chrome_12")->Visible());
    EXPECT_EQ(session_->Form().Colours().Composition(12)[7], RGBColor(10, 20, 30));
    EXPECT_EQ(session_->Form().Colours().Composition(11)[7], RGBColor(40, 50, 60));
}

TEST_F(PresentationTest, ShortOrDamagedSettingsValuesLoadWhatTheyHold) {
    {
        platform::SettingsKey key(kSettingsKey, true);
        key.WriteString("Kompozycja_1", "#FF0000,#00FF00");
        key.WriteString("Kompozycja_3", "garbage");
    }
    Start();
    const Configurator& colours = session_->Form().Colours();
    EXPECT_EQ(colours.Composition(11)[0], RGBColor(255, 0, 0));
    EXPECT_EQ(colours.Composition(11)[1], RGBColor(0, 255, 0));
    EXPECT_EQ(colours.Composition(11)[2], 0) << "the rest keep black";
    EXPECT_TRUE(Find<platform::Control>("kompozycja_przycisk_13")->Enabled());
    EXPECT_FALSE(Find<platform::Control>("kompozycja_przycisk_12")->Enabled());
}

TEST_F(PresentationTest, ASaveChangesOnlyItsOwnLineOfTheSettingsFile) {
    // A hand-edited file: a note, a damaged slot (read as black), CR LF breaks.
    const std::string hand_edited = "; mine\r\nKompozycja_1=garbage\r\nKompozycja_3=#0A0B0C\r\n";
    WriteSettingsFile(hand_edited);
    Start();
    ExpectUserComposition(11, true, ColourFromText("garbage"));
    ClickOn("kanal_sciany");
    Configurator& colours = session_->Form().Colours();
    colours.SetFromColour(RGBColor(10, 20, 30));
    ClickOn("kompozycja_zapisz_12");
    const std::string saved = "Kompozycja_2=" + FormatComposition(colours.CurrentColours()) + "\r\n";
    EXPECT_EQ(SettingsFile(), hand_edited + saved);
    Stop();
    EXPECT_EQ(SettingsFile(), hand_edited + saved);
}

TEST_F(PresentationTest, UnsavedColoursAtTheEndTakeASlotThatIsFreeInTheFileThen) {
    Start();  // no composition saved yet: slot 1 looks free to this copy
    ClickOn("kanal_sciany");
    session_->Form().Colours().SetFromColour(RGBColor(40, 50, 60));
    const std::string unsaved = FormatComposition(session_->Form().Colours().CurrentColours());
    // Meanwhile another copy of the program saves slot 1.
    ChannelColours other;
    other.fill(RGBColor(1, 2, 3));
    platform::SettingsKey(kSettingsKey, false).WriteString("Kompozycja_1", FormatComposition(other));
    Stop();
    EXPECT_EQ(SettingsFile(), "Kompozycja_1=" + FormatComposition(other) + "\nKompozycja_2=" + unsaved + "\n");
}

TEST_F(PresentationTest, ASaveThatFailsIsReportedAndTheSlotShowsWhatTheFileHolds) {
    WriteSettingsFile("Kompozycja_1=#010203\n");
    const std::string before = SettingsFile();
    Start();
    ClickOn("kanal_dach");
    Configurator& colours = session_->Form().Colours();
    colours.SetFromColour(RGBColor(1, 1, 1));
    {
        // Files may not grow past a few bytes, whoever runs the test: the
        // new settings file cannot be written.
        FileSizeLimit limit(8);
        ClickOn("kompozycja_zapisz_11");  // a slot in use
        ClickOn("kompozycja_zapisz_13");  // a free slot
    }
    EXPECT_EQ(backend_->Errors().size(), 2u) << "each failed write is reported";
    EXPECT_EQ(SettingsFile(), before);
    ExpectUserComposition(11, true, RGBColor(1, 2, 3));
    ExpectUserComposition(13, false, 0);
    // The program goes on with the colours unsaved, so the end keeps them.
    EXPECT_EQ(colours.CurrentComposition(), Configurator::kNoComposition);
    EXPECT_EQ(colours.CurrentColours()[2], RGBColor(1, 1, 1));
    const std::string unsaved = FormatComposition(colours.CurrentColours());
    Stop();
    EXPECT_EQ(SettingsFile(), before + "Kompozycja_2=" + unsaved + "\n");
}

TEST_F(PresentationTest, ASettingsFileThatCannotBeReadIsReportedAndNeverReplaced) {
    const std::string file = platform::SettingsKey::FileOfKey(kSettingsKey);
    std::string oversized = "Kompozycja_1=#010203\n";
    oversized.resize(platform::SettingsKey::kMaxFileSize + 1, ' ');
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        // A file whose every read fails, whoever runs the test: this
        // process's memory file, read from address 0.
        {"unreadable",
         [&] {
             WriteSettingsFile("");
             ASSERT_EQ(std::remove(file.c_str()), 0);
             ASSERT_EQ(::symlink("/proc/self/mem", file.c_str()), 0);
         }},
        {"larger than the store takes", [&] { WriteSettingsFile(oversized); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const size_t errors = backend_->Errors().size();
        Start();
        EXPECT_EQ(backend_->Errors().size(), errors + 1) << "the failed read is reported";
        ASSERT_NE(session_->Form().ShownProject(), nullptr);
        EXPECT_TRUE(Find<TiChrome>("widok_chrome")->Enabled()) << "the house has slid in";
        ExpectUserComposition(11, false, 0);
        // Saving fails the same way, so the file is never replaced unread.
        ClickOn("kanal_dach");
        session_->Form().Colours().SetFromColour(RGBColor(1, 1, 1));
        ClickOn("kompozycja_zapisz_11");
        EXPECT_EQ(backend_->Errors().size(), errors + 2) << "the failed save is reported";
        ExpectUserComposition(11, false, 0);
        Stop();
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        if (S_ISLNK(st.st_mode)) {
            EXPECT_EQ(std::remove(file.c_str()), 0) << "the link stays";
        } else {
            EXPECT_TRUE(SettingsFile() == oversized) << "the file stays as it was";
        }
    }
}

TEST_F(PresentationTest, AMissingOrDamagedProjectFileStartsWithoutAProject) {
    // A project file whose list claims three projects and then ends.
    TempDir dir;
    const std::string damaged = dir / "damaged.idata";
    {
        platform::FileStream out(damaged, platform::FileStream::Mode::Create);
        WriteArchive({{"i\\projekt\\projekt.i", {3, 0, 0, 0, 7, 0}}}, out);
    }
    const std::string archives[] = {"res:DATA1" /* holds no project file */, damaged};
    for (const std::string& archive : archives) {
        std::string scene = SceneText();
        const std::string from = "FileName = 'res:DATA3'";
        const size_t at = scene.find(from);
        ASSERT_NE(at, std::string::npos);
        scene.replace(at, from.size(), "FileName = '" + archive + "'");
        TiForma::Options options;
        options.single_instance = false;
        ClearProjects();
        const size_t errors_before = backend_->Errors().size();
        session_ = std::make_unique<HeadlessSession>(
            *backend_, std::make_unique<TiForma>(scene, kSceneFile, PresentationClasses(), options));
        session_->Ticks(kSlideIn);
        EXPECT_EQ(session_->Form().ShownProject(), nullptr) << archive;
        EXPECT_TRUE(Projects().empty()) << archive;
        EXPECT_GT(backend_->Errors().size(), errors_before) << archive << ": the start reports it";
        // The rest of the presentation works: a ready-made composition applies.
        ClickOn("kompozycja_przycisk_3");
        EXPECT_EQ(session_->Form().Colours().CurrentComposition(), 3) << archive;
        Stop();
    }
}

TEST_F(PresentationTest, AnUnknownWordInTheSceneStopsTheStartNamingFileLineAndWord) {
    const std::string scene = SceneText();
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"object mover: TiEffectButtonPro", "object mover: TiEffectKnob", "TiEffectKnob"},
        {"    ScrollWindow = True", "    ScrollWindw = True", "ScrollWindw"},
        {"Style = ebsCheckBox", "Style = ebsTriState", "ebsTriState"},
        {"OnPress = header_exit_click", "OnPress = header_exit_clik", "header_exit_clik"},
    };
    for (const Case& c : cases) {
        const size_t at = scene.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        std::string broken = scene;
        broken.replace(at, c.from.size(), c.to);
        const int line = 1 + static_cast<int>(std::count(scene.begin(), scene.begin() + static_cast<long>(at), '\n'));
        TiForma::Options options;
        options.single_instance = false;
        try {
            TiForma form(broken, kSceneFile, PresentationClasses(), options);
            ADD_FAILURE() << c.to << " was accepted";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string(kSceneFile) + ":" + std::to_string(line)), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST_F(PresentationTest, TheExitButtonEndsTheLoop) {
    Start();
    ClickOn("header_exit");
    session_->Ticks(2);
    EXPECT_TRUE(app_.Terminated());
}

}  // namespace
