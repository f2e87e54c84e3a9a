// The keys that end the presentation: Escape, Ctrl+Q and Ctrl+W end it as
// the exit button does, hand-made colours stored as at every exit; other
// keys and modifiers leave it running.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/configurator.h"
#include "app/headless_session.h"
#include "app/presentation.h"
#include "app/project_data.h"
#include "platform/control.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"
#include "platform/settings.h"
#include "support/temp_dir.h"

namespace {

// iPages lies 25 pixels inside the window.
constexpr int kOrigin = 25;
// Director ticks run after the session starts, enough for the groups to slide in and take clicks.
constexpr int kSlideIn = 40;
constexpr int kEscape = platform::NativeKeyEvent::kKeyEscape;

// The fixture builds a headless session under a private config folder; backend_ is a non-owning
// pointer, since app_ takes ownership of the backend. The destructor resets the session first, so
// the form is destroyed and its exit settings written while XDG_CONFIG_HOME still points at the
// temporary folder.
class KeysTest : public ::testing::Test {
protected:
    KeysTest() : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        // config_ is declared before the other members, so the temporary folder exists before the
        // settings location is pointed at it.
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        app_.SetTitle("Kalmira");
        ClearProjects();
        TiForma::Options options;
        options.single_instance = false;
        session_ = std::make_unique<HeadlessSession>(*backend_, options);
        session_->Ticks(kSlideIn);
    }
    // ClearProjects runs both before the session starts and after it ends, so no project list
    // carries over from one test to the next.
    ~KeysTest() override {
        session_.reset();
        ClearProjects();
        unsetenv("XDG_CONFIG_HOME");
    }
    // The dynamic_cast to a reference throws std::bad_cast if the form's window is not the
    // headless one. Two ticks follow, so the key has been handled before the caller checks.
    void Press(int key, platform::ShiftState shift) {
        dynamic_cast<platform::HeadlessWindow&>(session_->Form().Window()).InjectKey({key, shift});
        session_->Ticks(2);
    }
    std::string SettingsFile() {
        std::ifstream in(platform::SettingsKey::FileOfKey(kSettingsKey));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir config_;
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<HeadlessSession> session_;
};

struct Key {
    const char* what;
    int key;
    platform::ShiftState shift;
};

TEST_F(KeysTest, OtherKeysAndModifiersLeaveTheProgramRunning) {
    const Key keys[] = {
        {"Q", 'Q', 0},
        {"W", 'W', 0},
        {"Ctrl+A", 'A', platform::ssCtrl},
        {"Ctrl+Shift+Q", 'Q', platform::ssCtrl | platform::ssShift},
        {"Alt+W", 'W', platform::ssAlt},
        {"Ctrl+Escape", kEscape, platform::ssCtrl},
    };
    // All keys go to the same session, so each check also shows that none of the earlier presses
    // ended the program.
    for (const Key& k : keys) {
        Press(k.key, k.shift);
        EXPECT_FALSE(app_.Terminated()) << k.what;
    }
}

class EndingKey : public KeysTest, public ::testing::WithParamInterface<Key> {};

TEST_P(EndingKey, EndsTheProgramAndStoresHandMadeColoursAsTheExitButtonDoes) {
    // The walls channel button is clicked to select it, so the colour set below goes to that
    // channel.
    auto* walls = dynamic_cast<platform::Control*>(session_->Form().FindComponent("kanal_sciany"));
    ASSERT_NE(walls, nullptr);
    // Control coordinates are relative to iPages, hence kOrigin on both axes; the click hits the
    // control's middle.
    session_->Click(kOrigin + walls->Left() + walls->Width() / 2, kOrigin + walls->Top() + walls->Height() / 2);
    // Red 40, green 50, blue 60 are written as #28323C, which the settings check below looks for.
    session_->Form().Colours().SetFromColour(RGBColor(40, 50, 60));
    Press(GetParam().key, GetParam().shift);
    EXPECT_TRUE(app_.Terminated());
    // The settings are written when the form is destroyed, so the file is read only after the
    // session is reset.
    session_.reset();
    // With no composition saved before, the unsaved colours go to the first slot, Kompozycja_1.
    EXPECT_NE(SettingsFile().find("Kompozycja_1=#"), std::string::npos) << SettingsFile();
    EXPECT_NE(SettingsFile().find("#28323C"), std::string::npos) << SettingsFile();
}

// The generator names each instance after the key's what field, which must therefore hold only
// letters and digits; that is why it is CtrlQ and not Ctrl+Q.
INSTANTIATE_TEST_SUITE_P(Keys, EndingKey,
                         ::testing::Values(Key{"Escape", kEscape, 0}, Key{"CtrlQ", 'Q', platform::ssCtrl},
                                           Key{"CtrlW", 'W', platform::ssCtrl}),
                         [](const ::testing::TestParamInfo<Key>& info) { return std::string(info.param.what); });

}  // namespace
