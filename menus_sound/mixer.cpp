/*
 * Implements the mixer, which owns the sound device and a list of its sounds, and the sounds,
 * which load a WAVE file into a sample buffer or a stream player on that device. Enabling the
 * mixer opens the device, and disabling it stops every sound and then closes the device. A sound
 * joins its mixer's list through SetMixer and releases its buffers whenever it leaves. Play on a
 * sample starts a fresh duplicate kept in the copies list, which CleanUp trims of finished copies,
 * while a stream restarts its single player.
 */
#include "menus_sound/mixer.h"

#include <algorithm>

#include "controls/pages.h"
#include "menus_sound/sound_device.h"
#include "platform/files.h"
#include "platform/report_error.h"
#include "platform/stream.h"
#include "resources/loader.h"

// --- TiMixerX ---

TiMixerX::TiMixerX(platform::Component* owner)
    : platform::Component(owner), device_(std::make_unique<TiSoundDevice>()) {}

TiMixerX::~TiMixerX() {
    BeginDestruction();
    while (!sounds_.empty()) delete sounds_.back();  // each leaves the list
    // The device goes last, after every sound has released the buffers that belong to it.
    device_.reset();
}

void TiMixerX::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (enabled) {
        try {
            device_->Initialize();
            // enabled_ becomes true only after Initialize returns, so a throw leaves the mixer
            // disabled.
            enabled_ = true;
        } catch (...) {
            // No sound on this machine: the mixer stays disabled.
            platform::ReportSwallowed("the sound device is not opened; the program runs silent");
        }
    } else {
        // Nothing plays on a closed device; copies left queued would all
        // start together when it opens again.
        for (TiMixerSound* sound : sounds_) sound->StopSound();
        try {
            device_->Finalize();
        } catch (...) {
            platform::ReportSwallowed("the sound device is not closed cleanly");
        }
        // The mixer counts as disabled even when closing the device failed.
        enabled_ = false;
    }
}

void TiMixerX::SetPages(TiPages* pages) {
    if (pages_) RemoveFreeNotification(pages_);
    pages_ = pages;
    if (pages_) FreeNotification(pages_);
}

void TiMixerX::Notification(platform::Component* component, platform::Operation operation) {
    platform::Component::Notification(component, operation);
    if (operation == platform::Operation::Remove && component == pages_) pages_ = nullptr;
}

// --- TiMixerSound ---

TiMixerSound::TiMixerSound(platform::Component* owner) : platform::Component(owner) {}

TiMixerSound::~TiMixerSound() {
    BeginDestruction();
    // Copies and buffers are freed before the sound leaves its mixer, while the mixer's device
    // still exists.
    StopSound();
    copies_.clear();
    Release();
    SetMixer(nullptr);
}

void TiMixerSound::SetMixer(TiMixerX* mixer) {
    if (mixer == mixer_) return;
    // The sound's buffers belong to its mixer's device.
    if (mixer_) {
        // Leaving a mixer frees the copies and buffers; joining a new one does not reload them,
        // and SoundLoaded stays false until it is set again.
        copies_.clear();
        Release();
        auto& list = mixer_->sounds_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    mixer_ = mixer;
    if (mixer_) mixer_->sounds_.push_back(this);
}

platform::Component* TiMixerSound::ParentComponent() const { return mixer_; }

void TiMixerSound::SetParentComponent(platform::Component* parent) { SetMixer(dynamic_cast<TiMixerX*>(parent)); }

void TiMixerSound::SetSoundLoaded(bool loaded) {
    if (Loading()) {
        // Declared: loaded once the mixer's references are set.
        load_when_read_ = loaded;
        return;
    }
    if (loaded == loaded_) return;
    loaded ? Load() : Release();
}

void TiMixerSound::LoadingEnded() {
    // The flag is cleared either way, so a later LoadingEnded never repeats the load.
    if (load_when_read_) SetSoundLoaded(true);
    load_when_read_ = false;
}

void TiMixerSound::Load() {
    // With no mixer, or a disabled one, nothing loads and loaded_ stays false, so
    // SetSoundLoaded(true) has no effect.
    if (!mixer_ || !mixer_->Enabled()) return;
    try {
        std::vector<uint8_t> file;
        if (mixer_->Pages()) {
            TiLoader& loader = mixer_->Pages()->Loader();
            TiLoader::Lease stream = loader.Open(file_name_);
            // A file the loader cannot open leaves the sound unloaded without a report.
            if (!stream.get()) return;
            file = stream->ReadAll();
        } else {
            platform::FileStream stream(platform::ResolvePath(file_name_), platform::FileStream::Mode::Read);
            file = stream.ReadAll();
        }
        TiSoundDevice& device = mixer_->Device();
        if (type_ == isSample) {
            // A sample is parsed and converted once to device frames; a stream keeps the raw file
            // bytes and converts them as it plays.
            sample_ = std::make_unique<TiSoundBuffer>(device, device.Convert(ParseWave(file)));
            sample_->SetVolume(volume_);
        } else {
            player_ = std::make_unique<TiStreamPlayer>(device, std::move(file));
            player_->SetVolume(volume_);
            player_->SetLoop(loop_);
        }
        // loaded_ is set only after the buffer exists, so any throw above leaves it false.
        loaded_ = true;
    } catch (...) {
        // A missing or damaged file leaves the sound unloaded.
        platform::ReportSwallowed("the sound '" + file_name_ + "' is not loaded");
        sample_.reset();
        player_.reset();
    }
}

void TiMixerSound::Release() {
    sample_.reset();
    player_.reset();
    loaded_ = false;
}

void TiMixerSound::SetVolume(int volume) {
    volume_ = volume;
    if (sample_) sample_->SetVolume(volume);
    if (player_) player_->SetVolume(volume);
}

void TiMixerSound::SetLoop(bool loop) {
    loop_ = loop;
    if (player_) player_->SetLoop(loop);
}

void TiMixerSound::Play() {
    if (!loaded_ || !mixer_ || !mixer_->Enabled()) return;
    // Finished copies are dropped before a new one is added, so the list grows only with copies
    // still in use.
    CleanUp();
    if (sample_) {
        copies_.push_back(sample_->Duplicate());
        copies_.back()->Play();
    } else if (player_) {
        player_->Play();
    }
}

void TiMixerSound::StopSound() {
    // With nothing loaded, there are no copies or player to stop.
    if (!loaded_) return;
    CleanUp();
    copies_.clear();
    if (player_) player_->Stop();
}

void TiMixerSound::CleanUp() {
    std::erase_if(copies_, [](const std::unique_ptr<TiSoundBuffer>& copy) {
        // MixAdd puts a buffer that ran to its end back at position 0, and the device then stops
        // it, so finished copies match this test.
        return copy->Position() == 0 && !copy->Playing();
    });
}
