#pragma once
// The sound device behind the mixer: one SDL audio device whose callback
// mixes, in software, every voice that plays: sample buffers (a whole sound
// in memory, played once from the start) and streaming players (a WAVE file
// in memory, converted as it plays, optionally looping). Volumes are in
// hundredths of a decibel, 0 full and -10000 silent. The voices are shared
// with the audio thread under the device's lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "menus_sound/wave.h"

class TiSoundDevice;

// Interleaved stereo float frames at the device's rate.
using TiSoundFrames = std::vector<float>;

// The gain of a volume in hundredths of a decibel (clamped to -10000..0).
float GainOfVolume(int volume);

class TiVoice {
public:
    explicit TiVoice(TiSoundDevice& device) : device_(device) {}
    virtual ~TiVoice();
    TiVoice(const TiVoice&) = delete;
    TiVoice& operator=(const TiVoice&) = delete;

    int Volume() const { return volume_; }
    void SetVolume(int volume);
    bool Playing() const;

protected:
    friend class TiSoundDevice;
    // Adds up to frames frames to out (under the device's lock); false when
    // the voice has ended.
    virtual bool MixAdd(float* out, int frames) = 0;
    void StartVoice();  // joins the device's mix
    void StopVoice();   // leaves it

    TiSoundDevice& device_;
    float gain_ = 1;
    int volume_ = 0;
    bool playing_ = false;  // guarded by the device's lock
};

// A whole sound in memory. Duplicates share the frames.
class TiSoundBuffer : public TiVoice {
public:
    TiSoundBuffer(TiSoundDevice& device, std::shared_ptr<const TiSoundFrames> frames);
    ~TiSoundBuffer() override;

    std::unique_ptr<TiSoundBuffer> Duplicate() const;
    // Plays once from the start.
    void Play();
    void Stop();
    // Frames played so far; back to 0 once the end is reached.
    int64_t Position() const;
    int64_t Length() const { return static_cast<int64_t>(frames_->size() / 2); }

protected:
    bool MixAdd(float* out, int frames) override;

private:
    std::shared_ptr<const TiSoundFrames> frames_;
    int64_t position_ = 0;
};

// Plays a WAVE file held in memory, converting it as it goes.
class TiStreamPlayer : public TiVoice {
public:
    // Raises TiWaveError for data it cannot play.
    TiStreamPlayer(TiSoundDevice& device, std::vector<uint8_t> file);
    ~TiStreamPlayer() override;

    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // From the start.
    void Play();
    void Stop();

protected:
    bool MixAdd(float* out, int frames) override;

private:
    struct Converter;
    std::vector<uint8_t> file_;
    TiWave wave_;
    std::unique_ptr<Converter> converter_;
    size_t read_pos_ = 0;
    bool loop_ = false;
};

class TiSoundDevice {
public:
    static constexpr int kRate = 44100;

    TiSoundDevice();
    ~TiSoundDevice();
    TiSoundDevice(const TiSoundDevice&) = delete;
    TiSoundDevice& operator=(const TiSoundDevice&) = delete;

    // Opens the audio subsystem and the default output; raises
    // platform::Exception when there is no sound.
    void Initialize();
    void Finalize();
    bool Initialized() const { return device_id_ != 0; }

    // A sound in the device's format.
    std::shared_ptr<const TiSoundFrames> Convert(const TiWave& wave) const;

    // Stops or resumes the audio thread's pulling; while paused, Mix may be
    // called by hand (tests step playback exactly this way).
    void SetPaused(bool paused);
    // Mixes frames stereo frames of every playing voice into out.
    void Mix(float* out, int frames);
    int VoiceCount();

private:
    friend class TiVoice;
    friend class TiSoundBuffer;
    friend class TiStreamPlayer;
    static void Callback(void* self, uint8_t* stream, int length);

    std::mutex lock_;
    std::vector<TiVoice*> voices_;
    uint32_t device_id_ = 0;
};
