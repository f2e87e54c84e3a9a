// Feeds arbitrary bytes to the WAVE parser, and what it accepts to the
// converter into the device's format and to a streaming player: each either
// works or raises TiWaveError. Nothing may crash, read past the input or
// allocate beyond what the input can justify.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "menus_sound/sound_device.h"
#include "menus_sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiWave wave;
    try {
        wave = ParseWave({data, size});
    } catch (const TiWaveError&) {
        return 0;
    }
    if (wave.samples.size() > size) __builtin_trap();
    if (wave.samples.size() % static_cast<size_t>(wave.format.block_align) != 0) __builtin_trap();
    // The device is never opened: conversion and mixing need no hardware.
    TiSoundDevice device;
    try {
        const auto frames = device.Convert(wave);
        TiSoundBuffer buffer(device, frames);
        TiStreamPlayer player(device, std::vector<uint8_t>(data, data + size));
        buffer.Play();
        player.SetLoop(true);
        player.Play();
        std::vector<float> out(2 * 512);
        for (int i = 0; i < 4; ++i) device.Mix(out.data(), 512);
    } catch (const TiWaveError&) {
    }
    return 0;
}
