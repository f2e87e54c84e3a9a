#pragma once
// Shared by the effect tests: small PNG pictures written into a private
// directory and served by a loader over it, an owner that counts its
// repaint requests, and pixel access by (x, y).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/picture_writer.h"
#include "pixel/bitmap.h"
#include "platform/control.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "resources/loader.h"
#include "support/temp_dir.h"

namespace effecttest {

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

inline Bgr PixelAt(const TiBitmap24& bitmap, int x, int y) {
    const uint8_t* p = bitmap.PixelAddress(x, y);
    return {p[0], p[1], p[2]};
}

inline void SetPixel(TiBitmap24& bitmap, int x, int y, Bgr c) {
    uint8_t* p = bitmap.PixelAddress(x, y);
    p[0] = static_cast<uint8_t>(c.b);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.r);
}

inline void Paint(TiBitmap24& bitmap, const std::function<Bgr(int, int)>& colour) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) SetPixel(bitmap, x, y, colour(x, y));
}

// A target whose pixels all differ from their neighbours; the row padding
// is cleared, so that whole memories can be compared.
inline void PaintBackground(TiBitmap24& target, int width, int height) {
    target.SetSize(width, height);
    std::memset(target.Bits(), 0, static_cast<size_t>(target.ImageSize()));
    Paint(target, [](int x, int y) { return Bgr{(x * 23 + y * 7) % 256, (x * 5 + y * 41 + 60) % 256, 200 - x - y}; });
}

inline std::vector<uint8_t> ColourPng(int width, int height, const std::function<Bgr(int, int)>& colour) {
    std::vector<uint16_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Bgr c = colour(x, y);
            samples.insert(samples.end(), {static_cast<uint16_t>(c.r), static_cast<uint16_t>(c.g),
                                           static_cast<uint16_t>(c.b)});
        }
    return picture_writer::EncodePng(width, height, PNG_COLOR_TYPE_RGB, 8, false, samples);
}

inline std::vector<uint8_t> GreyPng(int width, int height, const std::function<int(int, int)>& grey) {
    std::vector<uint16_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) samples.push_back(static_cast<uint16_t>(grey(x, y)));
    return picture_writer::EncodePng(width, height, PNG_COLOR_TYPE_GRAY, 8, false, samples);
}

// Asset files in a private directory and a loader that finds them there.
class Assets {
public:
    Assets() { loader_.SetBaseDir(dir_.Path() + "/"); }

    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        platform::FileStream file(dir_ / name, platform::FileStream::Mode::Create);
        file.WriteBuffer(bytes.data(), bytes.size());
    }
    // The file's full path, for loading without a loader.
    std::string PathOf(const std::string& name) const { return dir_ / name; }
    TiLoader* Loader() { return &loader_; }

private:
    TempDir dir_;
    TiLoader loader_;
};

// An owner that counts how often it is asked to repaint.
class CountingOwner : public platform::Control {
public:
    void Invalidate() override { ++invalidations; }
    int invalidations = 0;
};

}  // namespace effecttest
