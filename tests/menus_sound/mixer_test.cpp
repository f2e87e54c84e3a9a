/*
 * Tests of WAVE parsing and of the mixer that plays loaded sounds through a sound device. A
 * builder writes WAVE files byte by byte so that single fields can be bent, and the parser cases
 * check which files are accepted and how many sample bytes each yields. The fixture enables a
 * mixer on SDL's dummy driver, pauses its device and pulls mixed frames with Mix, so each test
 * reads exact sample values. One test instead lets SDL's disk driver record what the device
 * callback produces and compares it with a mix pulled by hand. The others cover sample copies,
 * volumes, streams, load failures, ownership and declared sounds.
 */
#include "menus_sound/mixer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "app/framework_classes.h"
#include "controls/form.h"
#include "menus_sound/mixer_classes.h"
#include "menus_sound/sound_device.h"
#include "menus_sound/wave.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

namespace {

// Little-endian: the low byte is written first. Put32 writes its low half, then its high half.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct WaveSpec {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = TiSoundDevice::kRate;
    uint16_t bits = 16;
    // The -1 default gives channels * bits / 8, e.g. 2 for mono 16-bit. Any other value overrides
    // it, so a file can disagree with its own format.
    int16_t block_align = -1;  // -1: as the format says
    std::vector<uint8_t> data;
    int64_t claimed_data = -1;  // -1: the real size
    bool extra_chunk = false;   // an odd-sized chunk before the data
};

std::vector<uint8_t> MakeWave(const WaveSpec& s) {
    // The RIFF size bytes start as zeros and are patched once the whole file is built.
    std::vector<uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(out, 16);
    Put16(out, s.tag);
    Put16(out, s.channels);
    Put32(out, s.rate);
    const uint16_t align = s.block_align >= 0 ? static_cast<uint16_t>(s.block_align) : s.channels * s.bits / 8;
    // The byte rate is the sample rate times the block align, matching the header a well-formed
    // file would carry.
    Put32(out, s.rate * align);
    Put16(out, align);
    Put16(out, s.bits);
    // A 3-byte LIST chunk with one pad byte: RIFF chunks are padded to even length, so a parser
    // must skip 4 bytes to find the data chunk.
    if (s.extra_chunk) {
        for (char c : std::string("LIST")) out.push_back(static_cast<uint8_t>(c));
        Put32(out, 3);
        out.insert(out.end(), {1, 2, 3, 0});
    }
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    // A claimed size larger than the bytes that follow makes the data chunk run past the end of
    // the file.
    Put32(out, s.claimed_data >= 0 ? static_cast<uint32_t>(s.claimed_data) : static_cast<uint32_t>(s.data.size()));
    out.insert(out.end(), s.data.begin(), s.data.end());
    // The RIFF size counts everything after its own tag and length field.
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);
    return out;
}

// frames mono 16-bit frames of one value.
std::vector<uint8_t> Level16(int frames, int16_t value) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i) Put16(data, static_cast<uint16_t>(value));
    return data;
}

// samples counts bytes, not frames: four mono 16-bit frames give 8. Five bytes of 8-bit stereo
// keep only whole 2-byte frames, giving 4. A data chunk claiming 1000 bytes yields the 8 the file
// holds. The first 30 bytes end inside the fmt chunk, whose body runs from byte 20 to 36.
TEST(Wave, GoodFilesParseAndDamagedOnesAreRefused) {
    const std::vector<uint8_t> four16 = Level16(4, 100);
    const std::vector<uint8_t> whole = MakeWave({.data = four16});
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool good;
        size_t samples;
    } cases[] = {
        {"mono 16-bit", MakeWave({.data = four16}), true, 8},
        {"8-bit stereo after an odd padded chunk",
         MakeWave({.channels = 2, .bits = 8, .data = {1, 2, 3, 4, 5}, .extra_chunk = true}), true, 4},
        {"float", MakeWave({.tag = 3, .bits = 32, .data = std::vector<uint8_t>(8)}), true, 8},
        {"data claims more than the file holds", MakeWave({.data = four16, .claimed_data = 1000}), true, 8},
        {"empty input", {}, false, 0},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
        {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
        {"no channels", MakeWave({.channels = 0, .data = four16}), false, 0},
        {"nine channels", MakeWave({.channels = 9, .data = four16}), false, 0},
        {"24-bit", MakeWave({.bits = 24, .data = four16}), false, 0},
        {"compressed", MakeWave({.tag = 2, .data = four16}), false, 0},
        {"block size against the format", MakeWave({.block_align = 4, .data = four16}), false, 0},
        {"rate of 10", MakeWave({.rate = 10, .data = four16}), false, 0},
        {"format cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 30),
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.good) {
            const TiWave wave = ParseWave(c.bytes);
            EXPECT_EQ(wave.samples.size(), c.samples);
        } else {
            EXPECT_THROW(ParseWave(c.bytes), TiWaveError);
        }
    }
}

class MixerTest : public ::testing::Test {
protected:
    // The dummy driver is chosen before enabling, so a device opens without sound hardware.
    MixerTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer_ = new TiMixerX(&root_);
        mixer_->SetEnabled(true);
        // Pausing only on success leaves a failed enable to each test's own ASSERT.
        if (mixer_->Enabled()) mixer_->Device().SetPaused(true);  // the test pulls the samples itself
        // 100 frames of 8192, which the mixer outputs as kLevel, 0.25.
        platform::WriteFileBytes(dir_ / "level.wav", MakeWave({.data = Level16(100, 8192)}));
    }

    // Each sound is owned by root_, joins the fixture's mixer and tries to load at once.
    TiMixerSound* Sound(TiMixerSoundType type = isSample, const std::string& file = "level.wav") {
        auto* sound = new TiMixerSound(&root_);
        sound->SetMixer(mixer_);
        sound->SetSoundType(type);
        sound->SetFileName(dir_ / file);
        sound->SetSoundLoaded(true);
        return sound;
    }
    // Mixes frames frames; the first left sample.
    float Pull(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
        mixer_->Device().Mix(out.data(), frames);
        // Left channel first, so out[0] is the first frame's left sample.
        return out[0];
    }

    platform::Application app_;
    TempDir dir_;
    platform::Component root_;
    TiMixerX* mixer_;
};

constexpr float kLevel = 8192.0f / 32768.0f;

// Each copy lasts 100 frames. Three copies sum to 3 * kLevel. A fourth, started after 50 frames,
// adds one more. After 25 further frames the first three have passed frame 100 and only the fourth
// sounds. The next Play collects the finished copies, leaving the fourth and the new one. 200
// frames end both despite the loop flag.
TEST_F(MixerTest, QuickPressesPlayOverlappingCopiesAndFinishedOnesAreCollected) {
    ASSERT_TRUE(mixer_->Enabled());
    TiMixerSound* sound = Sound();
    ASSERT_TRUE(sound->SoundLoaded());
    sound->SetLoop(true);  // samples play once all the same
    for (int i = 0; i < 3; ++i) sound->Play();
    EXPECT_EQ(sound->CopyCount(), 3);
    EXPECT_FLOAT_EQ(Pull(50), 3 * kLevel);
    sound->Play();  // a fourth copy, 50 frames behind
    EXPECT_EQ(sound->CopyCount(), 4);
    EXPECT_FLOAT_EQ(Pull(50), 4 * kLevel);
    EXPECT_FLOAT_EQ(Pull(25), kLevel);  // the first three have ended
    sound->Play();
    EXPECT_EQ(sound->CopyCount(), 2);
    Pull(200);
    EXPECT_FLOAT_EQ(Pull(10), 0.0f);
    sound->StopSound();
    EXPECT_EQ(sound->CopyCount(), 0);
}

// Volume is in hundredths of a decibel. -600 gives 10^(-600/2000) = 10^-0.3, about 0.501, as the
// half value computes. A copy keeps the volume it started with. The table shows -10000 and below
// giving 0 and positive volumes giving 1.
TEST_F(MixerTest, VolumeReachesOnlyTheCopiesStartedAfterIt) {
    ASSERT_TRUE(mixer_->Enabled());
    TiMixerSound* sound = Sound();
    sound->Play();
    sound->SetVolume(-600);  // -6 dB: about half
    sound->Play();
    const float half = kLevel * std::pow(10.0f, -0.3f);
    EXPECT_NEAR(Pull(10), kLevel + half, 1e-6);
    EXPECT_EQ(sound->Copy(0)->Volume(), 0);
    EXPECT_EQ(sound->Copy(1)->Volume(), -600);
    sound->SetVolume(-10000);
    sound->Play();
    // The third copy, at -10000, adds nothing, so the sum stays kLevel + half.
    EXPECT_NEAR(Pull(10), kLevel + half, 1e-6);
    const struct {
        int volume;
        float gain;
    } gains[] = {{0, 1}, {-2000, 0.1f}, {-10000, 0}, {-20000, 0}, {500, 1}};
    for (const auto& g : gains) EXPECT_NEAR(GainOfVolume(g.volume), g.gain, 1e-7) << g.volume;
}

// A stream of the same 100 frames: 60 + 100 frames pass its end, and without the loop it stops and
// goes silent. With the loop, five pulls of 70 frames cross the wrap three times and each first
// sample is still kLevel.
TEST_F(MixerTest, AStreamRestartsOnPlayAndLoopsOnlyWhenAsked) {
    ASSERT_TRUE(mixer_->Enabled());
    TiMixerSound* sound = Sound(isStream);
    ASSERT_TRUE(sound->SoundLoaded());
    ASSERT_NE(sound->Player(), nullptr);
    sound->Play();
    EXPECT_FLOAT_EQ(Pull(60), kLevel);
    Pull(100);
    EXPECT_FALSE(sound->Player()->Playing());
    EXPECT_FLOAT_EQ(Pull(10), 0.0f);
    sound->SetLoop(true);
    sound->Play();
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Pull(70), kLevel) << i;
    EXPECT_TRUE(sound->Player()->Playing());
    sound->StopSound();
    EXPECT_FLOAT_EQ(Pull(10), 0.0f);
}

// The real output path: SDL's audio thread calls the device's callback,
// which mixes what plays into the buffer SDL then hands to its driver. The
// disk driver writes every buffer to a file, as the device's frames
// (stereo 32-bit floats), so the file shows what the speakers would get.
TEST_F(MixerTest, APlayedSoundReachesTheOutputThroughTheAudioCallback) {
    // Sets the disk driver's environment while in scope and restores the dummy driver after, so
    // later tests open on dummy again.
    struct DiskDriver {
        explicit DiskDriver(const std::string& file) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        }
        ~DiskDriver() {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_DISKAUDIOFILE");
        }
    };
    const std::string output = dir_ / "output.raw";
    // The device is closed and reopened so that it opens under the disk driver set in between.
    mixer_->SetEnabled(false);
    const DiskDriver driver(output);
    mixer_->SetEnabled(true);  // playing: the callback writes silence until a sound starts
    ASSERT_TRUE(mixer_->Enabled());

    // A ramp: no frame is silent, and each one differs from its neighbours.
    constexpr int kFrames = 3000;
    std::vector<uint8_t> ramp;
    // 1000 + 7 * i runs up to 21993 for i = 2999, inside the int16 range.
    for (int i = 0; i < kFrames; ++i) Put16(ramp, static_cast<uint16_t>(1000 + 7 * i));
    const std::vector<uint8_t> file = MakeWave({.data = ramp});
    platform::WriteFileBytes(dir_ / "ramp.wav", file);
    TiMixerSound* sound = Sound(isSample, "ramp.wav");
    ASSERT_TRUE(sound->SoundLoaded());
    // The hand-pulled reference uses the same volume, so its frames should equal the recorded ones
    // exactly.
    sound->SetVolume(-600);

    // What the mixer computes for the sound alone, pulled by hand from a
    // device that is not opened.
    TiSoundDevice reference;
    TiSoundBuffer copy(reference, reference.Convert(ParseWave(file)));
    copy.SetVolume(-600);
    copy.Play();
    std::vector<float> expected(2 * kFrames, 0.0f);
    reference.Mix(expected.data(), kFrames);

    sound->Play();
    // The driver writes at the pace of playback: wait until the whole sound
    // and a buffer of what follows it are in the file.
    auto samples = [&] {
        const std::vector<uint8_t> bytes = platform::ReadFileBytes(output);
        std::vector<float> values(bytes.size() / sizeof(float));
        if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    };
    auto firstSound = [](const std::vector<float>& values) {
        return std::find_if(values.begin(), values.end(), [](float v) { return v != 0.0f; }) - values.begin();
    };
    // 2 * 1024 floats, i.e. 1024 stereo frames after the sound, must be in the file so the silence
    // after its end can be checked.
    constexpr size_t kAfter = 2 * 1024;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const std::vector<float> values = samples();
        const size_t start = static_cast<size_t>(firstSound(values));
        // start < size means some nonzero value was found. The file must then hold the whole sound
        // plus kAfter values past it.
        if (start < values.size() && values.size() >= start + expected.size() + kAfter) break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the sound did not reach the output file";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The final read below then sees every buffer the driver wrote.
    mixer_->SetEnabled(false);  // closes the file

    const std::vector<float> values = samples();
    const size_t start = static_cast<size_t>(firstSound(values));
    ASSERT_GE(values.size(), start + expected.size() + kAfter);
    // An even float index is a left sample, the first of a frame.
    EXPECT_EQ(start % 2, 0u);  // the sound starts on a frame, left channel first
    const std::vector<float> played(values.begin() + static_cast<ptrdiff_t>(start),
                                    values.begin() + static_cast<ptrdiff_t>(start + expected.size()));
    // Exact comparison: the callback and the reference should compute the same frames.
    EXPECT_TRUE(played == expected) << "the written frames differ from the mix";
    EXPECT_TRUE(std::all_of(values.begin() + static_cast<ptrdiff_t>(start + expected.size()), values.end(),
                            [](float v) { return v == 0.0f; }))
        << "the sound went on after its end";
}

// Both a missing and a damaged file are tried as a sample and as a stream. None loads, and Play
// starts no copy.
TEST_F(MixerTest, SoundsThatCannotLoadStayUnloadedAndSilent) {
    ASSERT_TRUE(mixer_->Enabled());
    const std::vector<uint8_t> damaged{'R', 'I', 'F', 'F', 0, 0};
    platform::WriteFileBytes(dir_ / "damaged.wav", damaged);
    for (const char* file : {"missing.wav", "damaged.wav"}) {
        for (TiMixerSoundType type : {isSample, isStream}) {
            TiMixerSound* sound = Sound(type, file);
            EXPECT_FALSE(sound->SoundLoaded()) << file;
            sound->Play();
            EXPECT_EQ(sound->CopyCount(), 0);
        }
    }
    // No mixer, or a disabled one: nothing loads.
    TiMixerSound orphan;
    orphan.SetFileName(dir_ / "level.wav");
    orphan.SetSoundLoaded(true);
    EXPECT_FALSE(orphan.SoundLoaded());
    TiMixerSound* loaded = Sound();
    loaded->Play();
    mixer_->SetEnabled(false);
    EXPECT_TRUE(loaded->SoundLoaded());  // disabling does not unload
    EXPECT_EQ(loaded->CopyCount(), 0);   // but stops what played
    EXPECT_EQ(mixer_->Device().VoiceCount(), 0);
    for (int i = 0; i < 5; ++i) loaded->Play();  // and nothing queues while closed
    EXPECT_EQ(loaded->CopyCount(), 0);
    // A sound created while the mixer is disabled does not load.
    EXPECT_FALSE(Sound()->SoundLoaded());
    loaded->SetSoundLoaded(false);
    EXPECT_FALSE(loaded->SoundLoaded());
}

// An unknown driver makes enabling fail, and the mixer reports itself disabled. Setting dummy
// again lets the next enable succeed.
TEST_F(MixerTest, WithoutASoundDeviceTheMixerStaysDisabled) {
    mixer_->SetEnabled(false);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    mixer_->SetEnabled(true);
    EXPECT_FALSE(mixer_->Enabled());
    EXPECT_FALSE(Sound()->SoundLoaded());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer_->SetEnabled(true);
    EXPECT_TRUE(mixer_->Enabled());
}

// Deleting a sound removes it from the mixer's list. Deleting the mixer destroys the sounds left
// in it, so root_ ends with no components.
TEST_F(MixerTest, SoundsLeaveTheirMixerAndGoWithIt) {
    TiMixerSound* first = Sound();
    TiMixerSound* second = Sound();
    ASSERT_EQ(mixer_->Count(), 2);
    delete first;
    ASSERT_EQ(mixer_->Count(), 1);
    EXPECT_EQ(mixer_->Sound(0), second);
    second->Play();
    delete mixer_;  // destroys its sounds, playing or not
    EXPECT_TRUE(root_.Components().empty());
}

// Loader.BaseDir points at the fixture's directory, so the relative 'level.wav' resolves there
// once the mixer is read. DefaultEvents reads as a bit mask with one bit per event. The written
// text must equal the scene exactly.
TEST_F(MixerTest, ADeclaredSoundLoadsThroughTheHostsLoaderOnceItsMixerIsRead) {
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    RegisterMixerClasses(registry);
    registry.Register<TiForm>("TiForm");
    mixer_->SetEnabled(false);  // the test driver has one device only
    const std::string scene = "object main: TiForm\n"
                              "  object host: TiPages\n"
                              "    Left = 0\n"
                              "    Top = 0\n"
                              "    Width = 10\n"
                              "    Height = 10\n"
                              "    Loader.BaseDir = '" + dir_.Path() + "'\n"
                              "  end\n"
                              "  object mixer: TiMixerX\n"
                              "    Enabled = True\n"
                              "    Pages = host\n"
                              "    object click: TiMixerSound\n"
                              "      SoundLoaded = True\n"
                              "      FileName = 'level.wav'\n"
                              "      DefaultEvents = [isButtonEnter, isButtonPress]\n"
                              "      Volume = -300\n"
                              "    end\n"
                              "  end\n"
                              "end\n";
    TiForm form;
    platform::ReadDeclaration(form, platform::ParseDeclaration(scene, "sound.txt"), "sound.txt", nullptr, registry);
    auto* mixer = dynamic_cast<TiMixerX*>(form.FindComponent("mixer"));
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->Enabled());
    ASSERT_EQ(mixer->Count(), 1);
    TiMixerSound* click = mixer->Sound(0);
    EXPECT_TRUE(click->SoundLoaded());
    EXPECT_EQ(click->DefaultEvents(), (1 << isButtonEnter) | (1 << isButtonPress));
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(form, registry)), scene);
}

}  // namespace
