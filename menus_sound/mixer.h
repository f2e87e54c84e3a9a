#pragma once
// The framework's sound: a TiMixerX owns the sound device and its sounds;
// a TiMixerSound is one WAVE file, played either as a sample held in memory
// (every Play starts another overlapping copy) or through a streaming
// player. Files come through the pages host's loader, or from disk. Sound
// is optional: a machine without it leaves the mixer disabled, and a sound
// that cannot load stays unloaded; none of that is reported.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

class TiMixerX;
class TiPages;
class TiSoundBuffer;
class TiSoundDevice;
class TiStreamPlayer;

enum TiMixerSoundType { isSample, isStream };
enum TiSoundEvent { isButtonEnter, isButtonLeave, isButtonPress };
// A set of TiSoundEvent, one bit each.
using TiSoundEvents = uint8_t;

class TiMixerSound : public platform::Component {
public:
    explicit TiMixerSound(platform::Component* owner = nullptr);
    ~TiMixerSound() override;

    bool SoundLoaded() const { return loaded_; }
    void SetSoundLoaded(bool loaded);
    TiMixerSoundType SoundType() const { return type_; }
    void SetSoundType(TiMixerSoundType type) { type_ = type; }
    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& name) { file_name_ = name; }
    // Stored with the sound; playing does not consult it.
    TiSoundEvents DefaultEvents() const { return default_events_; }
    void SetDefaultEvents(TiSoundEvents events) { default_events_ = events; }
    // Hundredths of a decibel: 0 full volume, -10000 silence. Copies
    // already playing keep theirs.
    int Volume() const { return volume_; }
    void SetVolume(int volume);
    // Loops the stream; samples always play once.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    TiMixerX* Mixer() const { return mixer_; }
    void SetMixer(TiMixerX* mixer);
    platform::Component* ParentComponent() const override;
    void SetParentComponent(platform::Component* parent) override;

    // Starts a new copy of the sound (or restarts a stream); nothing when
    // the sound is not loaded.
    virtual void Play();
    void StopSound();
    // Frees the copies that have finished.
    void CleanUp();
    int CopyCount() const { return static_cast<int>(copies_.size()); }
    const TiSoundBuffer* Copy(int index) const { return copies_.at(static_cast<size_t>(index)).get(); }
    TiStreamPlayer* Player() const { return player_.get(); }

protected:
    void LoadingEnded() override;

private:
    void Load();
    void Release();

    bool loaded_ = false;
    bool load_when_read_ = false;
    TiMixerSoundType type_ = isSample;
    std::string file_name_;
    TiSoundEvents default_events_ = 0;
    int volume_ = 0;
    bool loop_ = false;
    TiMixerX* mixer_ = nullptr;
    std::unique_ptr<TiSoundBuffer> sample_;
    std::unique_ptr<TiStreamPlayer> player_;
    std::vector<std::unique_ptr<TiSoundBuffer>> copies_;
};

class TiMixerX : public platform::Component {
public:
    explicit TiMixerX(platform::Component* owner = nullptr);
    ~TiMixerX() override;

    bool Enabled() const { return enabled_; }
    // True opens the sound device; when that fails it stays False.
    void SetEnabled(bool enabled);
    // The host whose loader reads the files; none: from disk.
    TiPages* Pages() const { return pages_; }
    void SetPages(TiPages* pages);

    int Count() const { return static_cast<int>(sounds_.size()); }
    TiMixerSound* Sound(int index) const { return sounds_.at(static_cast<size_t>(index)); }
    TiSoundDevice& Device() const { return *device_; }

protected:
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    friend class TiMixerSound;
    bool enabled_ = false;
    TiPages* pages_ = nullptr;
    std::vector<TiMixerSound*> sounds_;
    std::unique_ptr<TiSoundDevice> device_;
};
