/*
 * Implements the SDL audio output: a device opened for float stereo at kRate, voices that join its
 * list while they play, and the audio callback that mixes them. Samples are converted in full to
 * interleaved stereo floats up front. Stream players feed raw WAVE data through an SDL audio
 * stream piece by piece during each mix. The device mutex guards the voice list and each voice's
 * position, gain and play state, because Mix runs on SDL's audio thread while Play, Stop and
 * SetVolume come from the program. StartVoice and StopVoice expect that mutex to be held already.
 */
#include "menus_sound/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/exception.h"

namespace {

// WAVE data is little-endian, so each encoding maps to the LSB form; any other value falls back to
// 16-bit.
SDL_AudioFormat SdlFormat(TiWaveEncoding encoding) {
    switch (encoding) {
    case TiWaveEncoding::UnsignedInt8: return AUDIO_U8;
    case TiWaveEncoding::SignedInt16: return AUDIO_S16LSB;
    case TiWaveEncoding::SignedInt32: return AUDIO_S32LSB;
    case TiWaveEncoding::Float32: return AUDIO_F32LSB;
    }
    return AUDIO_S16LSB;
}

SDL_AudioStream* NewConverter(const TiWaveFormat& format) {
    // Every converter targets the device format of float stereo at kRate, so the mix needs no
    // further conversion.
    SDL_AudioStream* stream = SDL_NewAudioStream(SdlFormat(format.encoding), static_cast<Uint8>(format.channels),
                                                 format.sample_rate, AUDIO_F32SYS, 2, TiSoundDevice::kRate);
    if (!stream) throw TiWaveError(std::string("Cannot convert the sound: ") + SDL_GetError());
    return stream;
}

}  // namespace

// Converts hundredths of a decibel to a linear gain, 10^(v/2000). For example, -2000 gives 0.1 and
// -600 about 0.5; -10000 and below give exact silence rather than 10^-5.
float GainOfVolume(int volume) {
    const int clamped = std::clamp(volume, -10000, 0);
    if (clamped == -10000) return 0;
    return static_cast<float>(std::pow(10.0, clamped / 2000.0));
}

// --- voices ---

TiVoice::~TiVoice() = default;

void TiVoice::SetVolume(int volume) {
    // The lock is needed because the audio thread reads gain_ during Mix.
    std::lock_guard<std::mutex> guard(device_.lock_);
    volume_ = volume;
    gain_ = GainOfVolume(volume);
}

bool TiVoice::Playing() const {
    std::lock_guard<std::mutex> guard(device_.lock_);
    return playing_;
}

// The caller holds the device lock; the find keeps a restarted voice from being listed, and so
// mixed, twice.
void TiVoice::StartVoice() {
    playing_ = true;
    if (std::find(device_.voices_.begin(), device_.voices_.end(), this) == device_.voices_.end())
        device_.voices_.push_back(this);
}

void TiVoice::StopVoice() {
    playing_ = false;
    device_.voices_.erase(std::remove(device_.voices_.begin(), device_.voices_.end(), this), device_.voices_.end());
}

TiSoundBuffer::TiSoundBuffer(TiSoundDevice& device, std::shared_ptr<const TiSoundFrames> frames)
    : TiVoice(device), frames_(std::move(frames)) {}

// Stopping first removes the voice from the device list, so Mix never reaches a freed voice.
TiSoundBuffer::~TiSoundBuffer() { Stop(); }

// The copy shares the converted frames and takes the volume, but stays stopped until Play.
std::unique_ptr<TiSoundBuffer> TiSoundBuffer::Duplicate() const {
    auto copy = std::make_unique<TiSoundBuffer>(device_, frames_);
    copy->SetVolume(volume_);
    return copy;
}

void TiSoundBuffer::Play() {
    std::lock_guard<std::mutex> guard(device_.lock_);
    position_ = 0;
    StartVoice();
}

void TiSoundBuffer::Stop() {
    std::lock_guard<std::mutex> guard(device_.lock_);
    StopVoice();
}

int64_t TiSoundBuffer::Position() const {
    std::lock_guard<std::mutex> guard(device_.lock_);
    return position_;
}

// Runs on the audio thread under the device lock. Frames are interleaved stereo, so a position
// counts frames and the data index is position*2. For example, with 1000 frames left and a request
// for 1024, MixAdd adds 1000 frames, reaches the end and returns false, and the device stops the
// voice.
bool TiSoundBuffer::MixAdd(float* out, int frames) {
    const int64_t left = Length() - position_;
    const int64_t count = std::min<int64_t>(left, frames);
    const float* in = frames_->data() + position_ * 2;
    for (int64_t i = 0; i < count * 2; ++i) out[i] += in[i] * gain_;
    position_ += count;
    if (position_ < Length()) return true;
    position_ = 0;  // a finished buffer stands at its start again
    return false;
}

// Owns one SDL audio stream and frees it once; copying is deleted so two owners never free the
// same stream.
struct TiStreamPlayer::Converter {
    explicit Converter(SDL_AudioStream* s) : stream(s) {}
    ~Converter() { SDL_FreeAudioStream(stream); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    SDL_AudioStream* stream;
};

// Members initialise in declaration order, and wave_ is parsed from file_ after file_ is filled.
TiStreamPlayer::TiStreamPlayer(TiSoundDevice& device, std::vector<uint8_t> file)
    : TiVoice(device), file_(std::move(file)), wave_(ParseWave(file_)),
      converter_(std::make_unique<Converter>(NewConverter(wave_.format))) {}

TiStreamPlayer::~TiStreamPlayer() { Stop(); }

void TiStreamPlayer::SetLoop(bool loop) {
    std::lock_guard<std::mutex> guard(device_.lock_);
    loop_ = loop;
}

void TiStreamPlayer::Play() {
    // A fresh converter: clearing one that does not resample is not safe
    // with every SDL release.
    auto fresh = std::make_unique<Converter>(NewConverter(wave_.format));
    // The new converter is built outside the lock, so the audio thread waits only for the swap.
    std::lock_guard<std::mutex> guard(device_.lock_);
    converter_ = std::move(fresh);
    read_pos_ = 0;
    StartVoice();
}

void TiStreamPlayer::Stop() {
    std::lock_guard<std::mutex> guard(device_.lock_);
    StopVoice();
}

bool TiStreamPlayer::MixAdd(float* out, int frames) {
    // For example, 1024 frames of float stereo need 1024*2*4 = 8192 bytes.
    const int want_bytes = frames * 2 * static_cast<int>(sizeof(float));
    const size_t data_size = wave_.samples.size();
    // Feed the converter in small pieces until it holds what this mix needs.
    const size_t piece = static_cast<size_t>(wave_.format.block_align) * 1024;
    bool ended = false;
    while (SDL_AudioStreamAvailable(converter_->stream) < want_bytes && !ended) {
        if (read_pos_ >= data_size) {
            // A looping stream wraps to the start; the size check stops an empty file from looping
            // forever.
            if (loop_ && data_size > 0) {
                read_pos_ = 0;
            } else {
                // Flushing releases the samples SDL holds back for resampling, so the tail is
                // heard.
                SDL_AudioStreamFlush(converter_->stream);
                ended = true;
                break;
            }
        }
        const size_t count = std::min(piece, data_size - read_pos_);
        if (SDL_AudioStreamPut(converter_->stream, wave_.samples.data() + read_pos_, static_cast<int>(count)) != 0) {
            ended = true;
            break;
        }
        read_pos_ += count;
    }
    std::vector<float> converted(static_cast<size_t>(frames) * 2);
    // Near the end, Get can return fewer bytes than asked; only those are added, and the rest of
    // out keeps what other voices put there.
    const int got = SDL_AudioStreamGet(converter_->stream, converted.data(), want_bytes);
    const int got_values = got > 0 ? got / static_cast<int>(sizeof(float)) : 0;
    for (int i = 0; i < got_values; ++i) out[i] += converted[static_cast<size_t>(i)] * gain_;
    // The voice keeps playing until its data has ended and the converter is drained.
    return !(ended && SDL_AudioStreamAvailable(converter_->stream) == 0);
}

// --- the device ---

TiSoundDevice::TiSoundDevice() = default;

TiSoundDevice::~TiSoundDevice() { Finalize(); }

void TiSoundDevice::Initialize() {
    // Calling Initialize when the device is already open does nothing.
    if (device_id_) return;
    // On its own, so that it works whatever the window back end is.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw platform::Exception(std::string("Cannot start sound: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Asks for callbacks of 1024 frames each.
    want.samples = 1024;
    want.callback = &TiSoundDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_id_ == 0) {
        const std::string error = SDL_GetError();
        // The subsystem is released on failure, so each init is paired with a quit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw platform::Exception("Cannot open the sound device: " + error);
    }
    // Devices open paused, and unpausing starts the callbacks.
    SDL_PauseAudioDevice(device_id_, 0);
}

void TiSoundDevice::Finalize() {
    // Finalize does nothing when the device is closed, so the destructor after an explicit
    // Finalize is harmless.
    if (!device_id_) return;
    SDL_CloseAudioDevice(device_id_);  // waits for a running callback
    device_id_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const TiSoundFrames> TiSoundDevice::Convert(const TiWave& wave) const {
    // Converts the whole wave at once: it puts all the data, flushes the tail, then reads every
    // converted float.
    SDL_AudioStream* stream = NewConverter(wave.format);
    const bool put = SDL_AudioStreamPut(stream, wave.samples.data(), static_cast<int>(wave.samples.size())) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    auto frames = std::make_shared<TiSoundFrames>();
    if (put) {
        const int available = SDL_AudioStreamAvailable(stream);
        // The size is rounded down to whole stereo frames; for example, 4100 bytes is 1025 floats,
        // trimmed to 1024.
        frames->resize(static_cast<size_t>(available) / sizeof(float) / 2 * 2);
        const int got = SDL_AudioStreamGet(stream, frames->data(), static_cast<int>(frames->size() * sizeof(float)));
        // The frames shrink again to what Get actually returned.
        frames->resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) / 2 * 2 : 0);
    }
    // The stream is freed before any throw, so a failed conversion does not keep it.
    SDL_FreeAudioStream(stream);
    if (!put) throw TiWaveError("Cannot convert the sound");
    return frames;
}

void TiSoundDevice::SetPaused(bool paused) {
    if (device_id_) SDL_PauseAudioDevice(device_id_, paused ? 1 : 0);
}

void TiSoundDevice::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> guard(lock_);
    // A copy: ended voices leave the list as they go.
    const std::vector<TiVoice*> voices = voices_;
    for (TiVoice* voice : voices) {
        // StopVoice runs under the lock that Mix already holds, as StopVoice requires.
        if (!voice->MixAdd(out, frames)) voice->StopVoice();
    }
    // The sum is clamped so several loud voices cannot go past full scale.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int TiSoundDevice::VoiceCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(voices_.size());
}

void TiSoundDevice::Callback(void* self, uint8_t* stream, int length) {
    // The buffer is zeroed because voices add into it. length is in bytes, and each stereo float
    // frame is 8 bytes, so 8192 bytes is 1024 frames.
    std::memset(stream, 0, static_cast<size_t>(length));
    static_cast<TiSoundDevice*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           length / static_cast<int>(2 * sizeof(float)));
}
