// Saving the shown house picture: the file's name, its pixels and its
// colour list, the folder it goes to, and the message the window shows for
// a few seconds.
#include "app/picture_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>

#include "app/configurator.h"
#include "app/headless_session.h"
#include "app/project_data.h"
#include "app/saved_picture.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_text.h"
#include "pixel/bitmap.h"
#include "pixel/image_decode.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

// One naming case: a label, the design's name as given, and the file stem expected for it.
struct StemCase {
    const char* what;
    std::string name;
    std::string stem;
};

// Slashes become dashes, control characters go, leading dots and spaces are trimmed while a
// trailing dot is kept, and a name left empty becomes Projekt. In the long case the two-byte ę
// would cross the byte limit, so the cut falls before it rather than inside it.
TEST(SavedPictureName, TheDesignsNameMadeSafeWithTheTime) {
    const StemCase cases[] = {
        {"plain", "Jarzębina", "Jarzębina"},
        {"slashes", "Dom 1/2/a", "Dom 1-2-a"},
        {"control characters", "Dom\t\nA\177B", "DomAB"},
        {"leading dots and spaces", " ..hidden. ", "hidden."},
        {"only dots", "..", "Projekt"},
        {"nothing", "", "Projekt"},
        {"long, cut between characters", std::string(199, 'a') + "ęx", std::string(199, 'a')},
    };
    // The label of each case is printed with its failure.
    for (const StemCase& c : cases) EXPECT_EQ(SafeFileStem(c.name), c.stem) << c.what;
    // A name longer than the limit is cut to exactly kMaxStemBytes bytes.
    EXPECT_EQ(SafeFileStem(std::string(300, 'b')).size(), kMaxStemBytes);

    // std::tm counts years from 1900 and months from 0, so these fields stand for the sixth of
    // December 2026 at 07:03:05.
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 6;
    time.tm_hour = 7;
    time.tm_min = 3;
    time.tm_sec = 5;
    // The stem is the cleaned name, a space, the date as year-month-day, a space, and the time
    // with dashes, each field zero-padded to two digits.
    EXPECT_EQ(SavedPictureStem("Jarzębina/2", time), "Jarzębina-2 2026-12-06 07-03-05");
}

// Channel c gets red c*16, green 255-c and blue 0x0A; for example channel 2 (dach) gives #20FD0A.
TEST(SavedPictureName, TheColourListNamesEveryElementInChannelOrder) {
    ChannelColours colours{};
    for (int c = 0; c < kChannelCount; ++c) colours[static_cast<size_t>(c)] = RGBColor(c * 16, 255 - c, 0x0A);
    // One line per channel, in channel order: the element's name, a space, the colour as #RRGGBB,
    // and a newline.
    EXPECT_EQ(ColourListText(colours),
              "blacha #00FF0A\ncokol #10FE0A\ndach #20FD0A\ndrewno #30FC0A\nkomin #40FB0A\nopaski #50FA0A\n"
              "posadzka #60F90A\nsciany #70F80A\nstolarka #80F70A\n");
}

// iPages lies 25 pixels inside the window.
constexpr int kOrigin = 25;
constexpr int kSlideIn = 40;
// Milliseconds per director tick, used to turn a message duration into a number of ticks.
constexpr int kTickMs = 25;

// The tEXt chunks of a PNG file, read straight from its bytes.
std::string PngText(const std::vector<uint8_t>& png, const std::string& keyword) {
    // Chunks start after the 8-byte signature. Each holds a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, so the next chunk starts at at + 12 + length. The loop
    // stops when no whole chunk header fits.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length =
            uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The clamp keeps the copy inside the vector when a last chunk claims more bytes than
        // remain.
        const std::string data(reinterpret_cast<const char*>(&png[at + 8]),
                               std::min<size_t>(length, png.size() - at - 8));
        // tEXt data is the keyword, a NUL byte and the text; matching the keyword with its NUL
        // excludes keywords that merely start the same. Not found gives an empty string.
        if (type == "tEXt" && data.compare(0, keyword.size() + 1, keyword + '\0') == 0)
            return data.substr(keyword.size() + 1);
        at += 12 + length;
    }
    return {};
}

// The presentation under a private home whose user-dirs file names a
// pictures folder.
class PictureSaverTest : public ::testing::Test {
protected:
    // HOME and XDG_CONFIG_HOME point into the temporary home before the session starts, and the
    // user-dirs file names $HOME/Obrazy as the pictures folder, so every save lands in Pictures().
    PictureSaverTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        // The optional tells an unset HOME apart from a set one, so the destructor can either
        // restore it or unset it again.
        if (const char* home = std::getenv("HOME")) saved_home_ = std::string(home);
        setenv("HOME", home_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        // Both folders are created before the session exists, so the saver finds a pictures folder
        // at its first save.
        platform::CreateDirectoryExclusive(home_ / "config", 0700);
        platform::CreateDirectoryExclusive(Pictures(), 0700);
        const std::string dirs = "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n";
        platform::WriteFileBytes(home_ / "config/user-dirs.dirs", std::vector<uint8_t>(dirs.begin(), dirs.end()));
        app_.SetTitle("Kalmira");
        ClearProjects();
        TiForma::Options options;
        options.single_instance = false;
        session_ = std::make_unique<HeadlessSession>(*backend_, options);
        session_->Ticks(kSlideIn);
    }
    // The session goes first, while the environment still names the temporary home; HOME is
    // restored last.
    ~PictureSaverTest() override {
        session_.reset();
        ClearProjects();
        unsetenv("XDG_CONFIG_HOME");
        if (saved_home_)
            setenv("HOME", saved_home_->c_str(), 1);
        else
            unsetenv("HOME");
    }

    std::string Pictures() const { return home_ / "Obrazy"; }
    void Press(int key, platform::ShiftState shift) {
        dynamic_cast<platform::HeadlessWindow&>(session_->Form().Window()).InjectKey({key, shift});
        session_->Ticks(2);
    }
    // A missing or wrongly typed component fails the test through EXPECT but returns null, so
    // callers check the pointer before using it.
    template <class T>
    T* Find(const std::string& name) {
        T* found = dynamic_cast<T*>(session_->Form().FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // How many pixels of a control's area in the window differ from white.
    int InkIn(const platform::Control& control) {
        // The snapshot holds 3 bytes per pixel in rows of Width() pixels; control coordinates are
        // relative to iPages, so kOrigin is added to both axes.
        const std::vector<uint8_t> picture = session_->Snapshot();
        int ink = 0;
        for (int y = control.Top(); y < control.Top() + control.Height(); ++y)
            for (int x = control.Left(); x < control.Left() + control.Width(); ++x) {
                const uint8_t* p = &picture[(static_cast<size_t>(y + kOrigin) * session_->Width() + x + kOrigin) * 3];
                ink += p[0] != 255 || p[1] != 255 || p[2] != 255;
            }
        return ink;
    }
    // The pictures folder's files.
    std::vector<std::string> Saved() { return platform::ListDirectory(Pictures()); }

    // home_ is declared first, so the temporary home exists before the constructor body uses it.
    TempDir home_;
    std::optional<std::string> saved_home_;
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<HeadlessSession> session_;
};

TEST_F(PictureSaverTest, CtrlSSavesTheShownViewWithItsColoursAndSaysSoForAFewSeconds) {
    auto* view = Find<TiChrome>("widok_chrome");
    auto* message = Find<TiEffectText>(PictureSaver::kMessageName);
    ASSERT_TRUE(view && message);
    EXPECT_FALSE(message->Visible());
    const int ink_before = InkIn(*message);
    // A composition other than the project's own, so the colour list in the file must come from
    // the current colours and not from the project.
    session_->Form().Colours().ApplyComposition(4);  // colours other than the project's own
    session_->Ticks(2);

    Press('S', platform::ssCtrl);
    const std::vector<std::string> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    const std::string name = platform::Cp1250ToUtf8(Find<TiEffectText>("nazwa_tekst")->Text());
    // rfind with position 0 is a starts-with test: the design's name, a space, then a year
    // beginning with 20.
    EXPECT_EQ(saved[0].rfind(name + " 20", 0), 0u) << saved[0];
    // The literal only sets the length: any date and time in the same layout makes a name of this
    // size.
    EXPECT_EQ(saved[0].size(), name.size() + std::strlen(" 2026-12-16 07-30-05.png")) << saved[0];

    // The picture is the view as the window shows it, pixel for pixel,
    // wherever nothing lies over it (the element list at the top right and
    // the mini view at the bottom left do).
    const std::vector<uint8_t> png = platform::ReadFileBytes(Pictures() + "/" + saved[0]);
    TiBitmap24 picture;
    DecodePng(png, picture, kMaxPictureSide);
    ASSERT_EQ(picture.Width(), 600);
    ASSERT_EQ(picture.Height(), 470);
    const std::vector<uint8_t> window = session_->Snapshot();
    int differing = 0;
    // A 540 by 395 area from the view's top-left corner is compared, which leaves out the parts
    // covered in the window; the window's pixel is offset by kOrigin and by the view's place in
    // iPages.
    for (int y = 0; y < 395; ++y)
        for (int x = 0; x < 540; ++x) {
            const uint8_t* shown = &window[(static_cast<size_t>(y + kOrigin + view->Top()) * session_->Width() + x +
                                            kOrigin + view->Left()) *
                                           3];
            differing += std::memcmp(shown, picture.PixelAddress(x, y), 3) != 0;
        }
    EXPECT_EQ(differing, 0);
    // The full 600 by 470 picture is rebuilt from the view and must equal the file row by row,
    // covered parts included.
    const std::unique_ptr<TiBitmap24> composed = ComposeHousePicture(*view);
    ASSERT_TRUE(composed);
    for (int y = 0; y < 470; ++y)
        ASSERT_EQ(std::memcmp(composed->PixelAddress(0, y), picture.PixelAddress(0, y), 600 * 3), 0) << y;
    // The Kolory text chunk holds the colour list of the colours in use at the time of saving.
    EXPECT_EQ(PngText(png, "Kolory"), ColourListText(session_->Form().Colours().CurrentColours()));
    EXPECT_EQ(PngText(png, "Kolory").rfind("blacha #", 0), 0u);

    // The message names the file, shows on the window and goes after a few seconds.
    EXPECT_TRUE(message->Visible());
    // The message is stored in CP1250 and shows the home folder as ~.
    EXPECT_EQ(message->Text(), platform::Utf8ToCp1250("Zapisano obraz: ~/Obrazy/" + saved[0]));
    EXPECT_GT(InkIn(*message), ink_before + 100);
    // Ticks up to four short of the message time: it must still be visible; the next four ticks
    // hide it.
    session_->Ticks(static_cast<int>(PictureSaver::kMessageMs) / kTickMs - 4);
    EXPECT_TRUE(message->Visible()) << "still there just before its time";
    session_->Ticks(4);
    EXPECT_FALSE(message->Visible());
    session_->Ticks(2);  // composed at a tick, presented at the next
    EXPECT_EQ(InkIn(*message), ink_before);
}

// Files already named for this second and the next two stand in the way, so each save within that
// span must pick a numbered name and leave those files' bytes as they are.
TEST_F(PictureSaverTest, AnotherSaveNeverOverwritesAndThePrintKeySavesToo) {
    // Files that already have this second's and the next seconds' names keep their bytes.
    const std::string name = platform::Cp1250ToUtf8(Find<TiEffectText>("nazwa_tekst")->Text());
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    // Each name is built from local time through SavedPictureStem, so it matches what a save in
    // that second would choose.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (int s = 0; s < 3; ++s) {
        const std::time_t then = now + s;
        std::tm local{};
        localtime_r(&then, &local);
        taken.push_back(SavedPictureStem(name, local) + ".png");
        platform::WriteFileBytes(Pictures() + "/" + taken.back(), old);
    }
    Press('S', platform::ssCtrl);
    Press(PictureSaver::kKeyPrint, 0);
    Press('S', platform::ssCtrl | platform::ssShift);  // not the saving key
    const std::vector<std::string> saved = Saved();
    // Two saves succeed, Ctrl+S and the print key, while Ctrl+Shift+S saves nothing.
    ASSERT_EQ(saved.size(), taken.size() + 2) << "two new files";
    for (const std::string& file : taken) EXPECT_EQ(platform::ReadFileBytes(Pictures() + "/" + file), old) << file;
    int numbered = 0;
    for (const std::string& file : saved) {
        if (std::find(taken.begin(), taken.end(), file) != taken.end()) continue;
        // A save that finds its name taken adds a number in brackets after the stem.
        EXPECT_NE(file.find(" ("), std::string::npos) << file << " is numbered";
        numbered += 1;
        TiBitmap24 picture;
        DecodePng(platform::ReadFileBytes(Pictures() + "/" + file), picture, kMaxPictureSide);
        EXPECT_EQ(picture.Width(), 600);
    }
    EXPECT_EQ(numbered, 2);
}

TEST_F(PictureSaverTest, TheRotationFrameIsSavedWhileTheRotationShows) {
    // The rotation shows the back view here, so that it differs from the front view.
    auto* rotation = Find<TiChrome>("obrot_chrome");
    auto* view = Find<TiChrome>("widok_chrome");
    ASSERT_TRUE(rotation && view);
    // If the rotation has no picture, it is loaded with the view's frames and channel files, and
    // the current colours are applied to it, so it has a coloured house to show.
    if (!rotation->Picture()) {
        rotation->Unload();
        rotation->SetFrameCount(view->FrameCount());
        rotation->SetBitmapFileName(view->BitmapFileName());
        rotation->SetChannelFileName(view->ChannelFileName());
        rotation->Load(&session_->Form().Pages()->Loader());
        session_->Form().Colours().ApplyColours();
    }
    ASSERT_TRUE(rotation->Picture());
    // Mode 1 shows the rotation; the ticks let it slide in before the save.
    session_->Form().SwitchMode(1);
    session_->Ticks(kSlideIn);
    // Held still on a frame other than the front view's.
    Find<platform::Timer>("obrot_timer")->SetEnabled(false);
    // Frame 1 or 2, whichever the front view is not on, so the saved picture can be told from the
    // view's.
    rotation->SetFrame(view->Frame() == 2 ? 1 : 2);

    Press('S', platform::ssCtrl);
    ASSERT_EQ(Saved().size(), 1u);
    TiBitmap24 picture;
    DecodePng(platform::ReadFileBytes(Pictures() + "/" + Saved()[0]), picture, kMaxPictureSide);
    const std::unique_ptr<TiBitmap24> shown = ComposeHousePicture(*rotation);
    const std::unique_ptr<TiBitmap24> hidden = ComposeHousePicture(*view);
    ASSERT_TRUE(shown && hidden);
    ASSERT_EQ(picture.Height(), shown->Height());
    // The whole pixel buffer, RowSize times Height bytes, must match the rotation's picture and
    // differ from the hidden view's.
    EXPECT_EQ(std::memcmp(picture.Row(0), shown->Row(0), static_cast<size_t>(shown->RowSize() * shown->Height())), 0);
    EXPECT_NE(std::memcmp(picture.Row(0), hidden->Row(0), static_cast<size_t>(hidden->RowSize() * hidden->Height())),
              0);
}

TEST_F(PictureSaverTest, AFolderThatCannotBeWrittenShowsTheErrorAndLeavesNoFile) {
    // The user-dirs file still names $HOME/Obrazy, and both that folder and HOME itself are now
    // missing, so the message names the home folder as ~.
    setenv("HOME", (home_ / "gone").c_str(), 1);  // no such folder: neither pictures nor home
    Press('S', platform::ssCtrl);
    auto* message = Find<TiEffectText>(PictureSaver::kMessageName);
    EXPECT_TRUE(message->Visible());
    EXPECT_EQ(platform::Cp1250ToUtf8(message->Text()), "Nie zapisano obrazu w ~: nie ma takiego folderu");
    // The save must not create the missing home folder.
    EXPECT_FALSE(platform::DirectoryExists(home_ / "gone"));
    EXPECT_TRUE(Saved().empty());
    // After the full message time in ticks the error message is gone as well.
    session_->Ticks(static_cast<int>(PictureSaver::kMessageMs) / kTickMs);
    EXPECT_FALSE(message->Visible());
}

}  // namespace
