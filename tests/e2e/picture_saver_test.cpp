// Ctrl+S in the running program: the shown house lands as a PNG file in the
// pictures folder the user-dirs file names, pixel for pixel as the screen
// shows it, and the window says so.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/session.h"
#include "pixel/bitmap.h"
#include "pixel/image_decode.h"
#include "platform/files.h"

namespace {

constexpr int kOrigin = 25;
// The main view in iPages, and its part that nothing lies over.
constexpr int kViewX = 15, kViewY = 109;
constexpr int kOpenX = 100, kOpenY = 0, kOpenWidth = 440, kOpenHeight = 390;
// The message line under the view.
constexpr int kMessageX = 15, kMessageY = 579, kMessageWidth = 600, kMessageHeight = 13;

std::vector<std::string> Pngs(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& name : platform::ListDirectory(dir))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
    return names;
}

TEST(PictureSaver, CtrlSWritesTheShownViewIntoThePicturesFolder) {
    e2e::Session s;
    const std::string home = s.Home().Path();
    const std::string pictures = s.Home() / "Obrazy";
    ASSERT_EQ(mkdir(pictures.c_str(), 0700), 0);
    std::ofstream(s.Home() / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n";
    s.SetEnvironment("HOME", home);
    s.MoveMouse(0, 0);
    s.Launch();
    const e2e::Geometry at = s.WindowGeometry(s.WaitForWindow());
    const int left = at.x + kOrigin, top = at.y + kOrigin;
    // Without a window manager the keyboard follows the pointer: it rests on
    // the header, away from the house and its hover pulse.
    s.MoveMouse(left + 300, top + 20);

    // The view has slid in and stands still.
    e2e::Screenshot shot;
    std::vector<e2e::Rgb> last;
    int still = 0;
    ASSERT_TRUE(e2e::Session::WaitUntil(
        [&] {
            shot = s.TakeScreenshot();
            std::vector<e2e::Rgb> open;
            for (int y = 0; y < kOpenHeight; y += 7)
                for (int x = 0; x < kOpenWidth; x += 7)
                    open.push_back(shot.At(left + kViewX + kOpenX + x, top + kViewY + kOpenY + y));
            still = open == last && open != std::vector<e2e::Rgb>(open.size(), e2e::Rgb{255, 255, 255}) ? still + 1 : 0;
            last = std::move(open);
            return still >= 4;
        },
        15000, 60));

    s.Key("ctrl+s");
    ASSERT_TRUE(e2e::Session::WaitUntil([&] { return !Pngs(pictures).empty(); }, 5000)) << s.ProgramLog();
    ASSERT_EQ(Pngs(pictures).size(), 1u);
    int ink = 0;
    ASSERT_TRUE(e2e::Session::WaitUntil(
        [&] {
            shot = s.TakeScreenshot();
            ink = 0;
            for (int y = 0; y < kMessageHeight; ++y)
                for (int x = 0; x < kMessageWidth; ++x) {
                    const e2e::Rgb p = shot.At(left + kMessageX + x, top + kMessageY + y);
                    ink += p.r < 128 && p.g < 128 && p.b < 128;
                }
            return ink > 50;
        },
        3000))
        << "the confirmation shows under the view";

    TiBitmap24 picture;
    DecodePng(platform::ReadFileBytes(pictures + "/" + Pngs(pictures)[0]), picture, kMaxPictureSide);
    ASSERT_EQ(picture.Width(), 600);
    ASSERT_EQ(picture.Height(), 470);
    int differing = 0;
    for (int y = kOpenY; y < kOpenY + kOpenHeight; ++y)
        for (int x = kOpenX; x < kOpenX + kOpenWidth; ++x) {
            const uint8_t* p = picture.PixelAddress(x, y);
            differing += !(shot.At(left + kViewX + x, top + kViewY + y) == e2e::Rgb{p[2], p[1], p[0]});
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
