// A small scene end to end: a button on a shown page ejects a menu item
// whose panel slides in, and the press is heard as a copy of a sound.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "animation/action_controls.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_image.h"
#include "menus_sound/menu.h"
#include "menus_sound/mixer.h"
#include "menus_sound/sound_device.h"
#include "platform/files.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace {

// One second of a quiet mono 16-bit tone at the device's rate.
std::vector<uint8_t> QuietWave() {
    const uint32_t frames = TiSoundDevice::kRate;
    std::vector<uint8_t> out(44 + frames * 2, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, TiSoundDevice::kRate);
    put32(28, TiSoundDevice::kRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) put16(44 + i * 2, 1000);
    return out;
}

using MenuDemo = HeadlessSceneTest<200, 100>;

TEST_F(MenuDemo, AButtonEjectsASlidingPanelWithASound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    platform::WriteFileBytes(dir / "click.wav", QuietWave());

    director_->SetInterval(25);
    TiPage* page = AddPage();

    auto* mixer = new TiMixerX(&form_);
    mixer->SetEnabled(true);
    ASSERT_TRUE(mixer->Enabled());
    mixer->Device().SetPaused(true);
    auto* click = new TiMixerSound(&form_);
    click->SetMixer(mixer);
    click->SetFileName(dir / "click.wav");
    click->SetSoundLoaded(true);
    ASSERT_TRUE(click->SoundLoaded());

    auto* panel = new TiEffectImage(&form_);
    panel->SetParent(page);
    panel->SetBounds(-60, 40, 60, 40);
    auto* menu = new TiMenu(&form_);
    menu->SetDirector(director_);
    menu->SetAntiShakerDelay(10);
    page->SetMenu(menu);
    auto* item = new TiMenuItem(&form_);
    item->SetMenu(menu);
    auto* slide_in = new TiActionPosition(&form_);
    slide_in->SetActionFor(panel);
    slide_in->SetTweening(TiTweeningStyle::tsTime);
    slide_in->SetTime(4);
    slide_in->SetX(0);
    slide_in->SetY(40);
    item->Ejecting().Add(slide_in);

    auto* button = new TiEffectButtonPro(&form_);
    button->SetParent(page);
    button->SetBounds(150, 10, 20, 20);
    button->SetOnPressMenu(item);
    button->SetSoundPress(click);

    form_.Show();
    host_->Start();
    Wait(50);
    ASSERT_EQ(host_->ActivePage(), page);

    std::vector<int> lefts;
    item->AfterEjecting = [&](platform::Component*) { lefts.push_back(panel->Left()); };
    for (auto kind : {platform::NativeMouseEvent::Kind::Move, platform::NativeMouseEvent::Kind::Down,
                      platform::NativeMouseEvent::Kind::Up}) {
        platform::NativeMouseEvent e;
        e.kind = kind;
        e.x = 160;
        e.y = 20;
        e.shift = kind == platform::NativeMouseEvent::Kind::Down ? static_cast<uint32_t>(platform::ssLeft) : 0u;
        Window().Inject(e);
        app_.ProcessMessages();
    }
    EXPECT_EQ(click->CopyCount(), 1);  // heard at the press
    std::vector<float> out(2 * 64, 0.0f);
    mixer->Device().Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 1000.0f / 32768.0f);
    EXPECT_EQ(item->State(), isHidden);  // still debouncing
    Wait(25);
    EXPECT_EQ(item->State(), isEjecting);
    EXPECT_LT(panel->Left(), 0);
    Wait(150);
    EXPECT_EQ(item->State(), isEjected);
    EXPECT_EQ(lefts, std::vector<int>{0});
    EXPECT_EQ(panel->Top(), 40);
}

}  // namespace
