#pragma once
// Pictures and hosts for the transition tests.
//
// Marked pictures name their source in every pixel: blue is the picture
// (1 old, 2 new), green the column, red the row. Reading a line of the
// target then tells which picture and which column (or row) landed where:
// "n6 n7 o0 o1" means columns 6 and 7 of the new picture, then columns 0
// and 1 of the old one; "." is the untouched background and "#" the band
// colour.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/win_control.h"
#include "pixel/bitmap.h"
#include "platform/host.h"

namespace transition_test {

constexpr uint8_t kOldId = 1;
constexpr uint8_t kNewId = 2;
constexpr TColor kBackground = 0x090909;
constexpr TColor kBand = 0x070707;

inline std::unique_ptr<TiBitmap24> MarkedPicture(uint8_t id, int width, int height) {
    auto picture = std::make_unique<TiBitmap24>();
    picture->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture->PixelAddress(x, y);
            p[0] = id;
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
        }
    }
    return picture;
}

// Pixels that blend into something other than either input.
inline std::unique_ptr<TiBitmap24> NoisePicture(int width, int height, uint32_t seed) {
    auto picture = std::make_unique<TiBitmap24>();
    picture->SetSize(width, height);
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                state = state * 1664525u + 1013904223u;
                picture->PixelAddress(x, y)[c] = static_cast<uint8_t>(state >> 24);
            }
        }
    }
    return picture;
}

inline std::unique_ptr<TiBitmap24> FilledPicture(int width, int height, TColor color) {
    auto picture = std::make_unique<TiBitmap24>();
    picture->SetSize(width, height);
    picture->FillRect(picture->Bounds(), color);
    return picture;
}

inline bool SamePixels(const TiBitmap24& a, const TiBitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                if (a.PixelAddress(x, y)[c] != b.PixelAddress(x, y)[c]) return false;
            }
        }
    }
    return true;
}

// The tokens along a line through area of a target (columns when vertical
// is false). Every line across the area must read the same, with each
// marked pixel coming from the same row (column) as its place in the area;
// otherwise the result says which line differs.
inline std::string Line(const TiBitmap24& target, const TiRect& area, bool vertical) {
    const int along = vertical ? area.Height : area.Width;
    const int across = vertical ? area.Width : area.Height;
    std::string first;
    for (int a = 0; a < across; ++a) {
        std::ostringstream line;
        for (int i = 0; i < along; ++i) {
            const int x = area.X + (vertical ? a : i);
            const int y = area.Y + (vertical ? i : a);
            const uint8_t* p = target.PixelAddress(x, y);
            if (i > 0) line << ' ';
            const int place = vertical ? p[1] : p[2];
            if (p[0] == 9 && p[1] == 9 && p[2] == 9) {
                line << '.';
            } else if (p[0] == 7 && p[1] == 7 && p[2] == 7) {
                line << '#';
            } else if ((p[0] == kOldId || p[0] == kNewId) && place == a) {
                line << (p[0] == kOldId ? 'o' : 'n') << static_cast<int>(vertical ? p[2] : p[1]);
            } else {
                line << '?';
            }
        }
        if (a == 0) {
            first = line.str();
        } else if (line.str() != first) {
            return "line " + std::to_string(a) + " differs: " + line.str() + " | line 0: " + first;
        }
    }
    return first;
}

// Whether every pixel of target outside area is the background.
inline bool UntouchedOutside(const TiBitmap24& target, const TiRect& area) {
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            if (x >= area.X && x < area.Right() && y >= area.Y && y < area.Bottom()) continue;
            const uint8_t* p = target.PixelAddress(x, y);
            if (p[0] != 9 || p[1] != 9 || p[2] != 9) return false;
        }
    }
    return true;
}

inline std::string Text(const TiRect& r) {
    return "(" + std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.Width) + "," +
           std::to_string(r.Height) + ")";
}

inline std::string Texts(const std::vector<TiRect>& rects) {
    std::string s;
    for (const TiRect& r : rects) s += Text(r);
    return s;
}

// A framework windowed control hosting transitions: it records what it is
// asked to repaint, and is its own pages host with the director given.
class RecordingHost : public TiWinControl, public TiHost {
public:
    explicit RecordingHost(TiDirector* director = nullptr, int width = 8, int height = 6) : director_(director) {
        SetBounds(0, 0, width, height);
        regions.clear();
        whole = 0;
    }
    void PaintToWindow(platform::DeviceContext&) override {}
    void InvalidateLocal(const TiRect& rect) override { regions.push_back(rect); }
    void Invalidate() override { ++whole; }
    TiLoader* HostLoader() override { return nullptr; }
    TiDirector* HostDirector() override { return director_; }

    std::vector<TiRect> regions;
    int whole = 0;

private:
    TiDirector* director_;
};

// A windowed control of the platform, not of the framework: it can only be
// repainted whole.
class PlainHost : public platform::WinControl {
public:
    void Invalidate() override { ++whole; }
    int whole = 0;
};

}  // namespace transition_test
