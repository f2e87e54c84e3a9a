// The recolouring control: frames read once into memory, decoded on first
// need and switched from there, the two mask layouts, missing and damaged
// files, picking the channel under a point, and painting at the control's
// place.
#include "effects/chrome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "fuzz/picture_writer.h"
#include "pixel/effect_test_support.h"
#include "pixel/image_decode.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace {

using effecttest::Bgr;

// Pictures are 8x4. Masks stack one 8x4 strip per channel, so channel c fills rows c*4 to c*4+3.
constexpr int kW = 8, kH = 4;

// A stacked mask image of kW x (kH x channels): value(channel, x, y).
std::vector<uint8_t> MaskStack(int channels, const std::function<int(int, int, int)>& value) {
    // A stacked row y maps to channel y / kH and local row y % kH; row 5, for example, is row 1 of
    // channel 1.
    return effecttest::GreyPng(kW, kH * channels, [&](int x, int y) { return value(y / kH, x, y % kH); });
}

std::vector<uint8_t> Plain(Bgr colour) {
    return effecttest::ColourPng(kW, kH, [&](int, int) { return colour; });
}

// Two channels: 0 the left half, 1 the right half.
int Halves(int channel, int x, int) { return (x < kW / 2) == (channel == 0) ? 255 : 0; }

// Members construct in declaration order, so app_ exists before chrome_ is built and is destroyed
// after it.
class ChromeTest : public ::testing::Test {
protected:
    ChromeTest() : app_(std::make_unique<platform::HeadlessBackend>()) {
        // With the patterns "k#.png" and "m#.png", these files form frames 1 and 2. m2 swaps the
        // halves, so a channel lookup shows which frame's mask is in use.
        assets_.Put("k1.png", Plain({200, 200, 200}));
        assets_.Put("k2.png", Plain({100, 100, 100}));
        assets_.Put("m1.png", MaskStack(2, Halves));
        assets_.Put("m2.png", MaskStack(2, [](int c, int x, int y) { return Halves(1 - c, x, y); }));
        chrome_.SetBounds(0, 0, kW, kH);
    }
    // The frame count is set before the names, since a '#' pattern is expanded for each frame on
    // Load.
    void LoadFrames(int count, const std::string& picture = "k#.png", const std::string& masks = "m#.png") {
        chrome_.SetFrameCount(count);
        chrome_.SetBitmapFileName(picture);
        chrome_.SetChannelFileName(masks);
        chrome_.Load(assets_.Loader());
    }
    Bgr PictureAt(int x, int y) const { return effecttest::PixelAt(*chrome_.Picture(), x, y); }

    platform::Application app_;
    effecttest::Assets assets_;
    TiChrome chrome_;
};

TEST_F(ChromeTest, FramesAreReadOnceAndSwitchedFromMemory) {
    LoadFrames(2);
    ASSERT_TRUE(chrome_.Loaded());
    EXPECT_EQ(chrome_.ChannelCount(), 2);
    EXPECT_EQ(PictureAt(0, 0), (Bgr{200, 200, 200}));
    // (1,1) lies in the left half, which is channel 0 in frame 1.
    EXPECT_EQ(chrome_.ChannelAt(1, 1), 0);

    // The files go away: frames still switch, from the bytes held.
    for (const char* name : {"k1.png", "k2.png", "m1.png", "m2.png"}) std::remove(assets_.PathOf(name).c_str());
    // Frame 2 shows k2's grey 100, and in m2 the left half belongs to channel 1.
    chrome_.SetFrame(2);
    EXPECT_EQ(chrome_.Frame(), 2);
    EXPECT_EQ(PictureAt(0, 0), (Bgr{100, 100, 100}));
    EXPECT_EQ(chrome_.ChannelAt(1, 1), 1);
    // 0, -1 and 3 (beyond FrameCount 2) are all ignored, so the frame stays at 2.
    for (int ignored : {0, 3, -1}) {
        chrome_.SetFrame(ignored);
        EXPECT_EQ(chrome_.Frame(), 2) << ignored;
    }
    chrome_.SetFrame(1);
    EXPECT_EQ(chrome_.ChannelAt(1, 1), 0);

    // Unload frees everything; with LoadCache the pictures stay.
    chrome_.Unload();
    EXPECT_FALSE(chrome_.Loaded());
    EXPECT_EQ(chrome_.Picture(), nullptr);
    EXPECT_EQ(chrome_.ChannelMasks(), nullptr);
}

TEST_F(ChromeTest, LoadCacheKeepsTheFramesAndALoadedChromeIsNotReadAgain) {
    chrome_.SetLoadCache(true);
    LoadFrames(2);
    chrome_.Unload();
    EXPECT_TRUE(chrome_.Loaded());
    ASSERT_NE(chrome_.Picture(), nullptr);
    assets_.Put("k1.png", Plain({1, 2, 3}));
    chrome_.Load(assets_.Loader());
    EXPECT_EQ(PictureAt(0, 0), (Bgr{200, 200, 200}));
}

TEST_F(ChromeTest, FrameNumbersArePaddedToTheDigitsOfTheFrameCount) {
    for (int n = 1; n <= 10; ++n) {
        // With FrameCount 10 the frame number is padded to two digits, so frame 1 reads "a01.png".
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        assets_.Put("a" + number + ".png", Plain({n, n, n}));
        assets_.Put("b" + number + ".png", MaskStack(1, [](int, int, int) { return 255; }));
    }
    LoadFrames(10, "a#.png", "b#.png");
    ASSERT_NE(chrome_.Picture(), nullptr);
    chrome_.SetFrame(10);
    EXPECT_EQ(PictureAt(0, 0), (Bgr{10, 10, 10}));

    // Without the padding, the missing file leaves Picture null rather than raising.
    TiChrome unpadded;  // "a1.png" does not exist: FrameCount 10 reads "a01.png"
    unpadded.SetFrameCount(2);
    unpadded.SetBitmapFileName("a#.png");
    unpadded.SetChannelFileName("b#.png");
    unpadded.Load(assets_.Loader());
    EXPECT_EQ(unpadded.Picture(), nullptr);
}

// Frame n takes the nth list entry. The picture list is reversed, so frame 1 shows k2's grey 100.
TEST_F(ChromeTest, FileListsAndPerChannelMasks) {
    // Per-channel files: an empty piece is a channel without a file (all 0).
    assets_.Put("left.png", effecttest::GreyPng(kW, kH, [](int x, int) { return x < 2 ? 255 : 0; }));
    assets_.Put("right.png", effecttest::GreyPng(kW, kH, [](int x, int) { return x >= 6 ? 255 : 0; }));
    // Taller than the picture: only the picture's height is taken.
    assets_.Put("tall.png", effecttest::GreyPng(kW, 3 * kH, [](int, int) { return 255; }));
    TiStrings pictures, channels;
    pictures.Add("k2.png");
    pictures.Add("k1.png");
    // The empty middle piece makes three channels for frame 1, so its stacked mask is 3*kH tall.
    channels.Add("left.png,,right.png");
    channels.Add("tall.png,left.png");
    chrome_.SetFrameCount(2);
    chrome_.SetBitmapFileList(pictures);
    chrome_.SetChannelFileList(channels);
    chrome_.Load(assets_.Loader());
    ASSERT_NE(chrome_.ChannelMasks(), nullptr);
    EXPECT_EQ(PictureAt(0, 0), (Bgr{100, 100, 100}));
    EXPECT_EQ(chrome_.ChannelMasks()->Height(), 3 * kH);
    EXPECT_EQ(chrome_.ChannelCount(), 3);
    EXPECT_EQ(chrome_.ChannelAt(0, 1), 0);
    // At x=4 neither left.png (x<2) nor right.png (x>=6) reaches the lookup's neighbourhood, so no
    // channel is picked.
    EXPECT_EQ(chrome_.ChannelAt(4, 1), -1);
    EXPECT_EQ(chrome_.ChannelAt(7, 1), 2);

    chrome_.SetFrame(2);
    // Frame 2 has two pieces, tall.png cut to kH rows and left.png, so the stack is 2*kH tall.
    EXPECT_EQ(chrome_.ChannelMasks()->Height(), 2 * kH);
    // At (7,1) only tall.png covers the pixel, so the answer is channel 0.
    EXPECT_EQ(chrome_.ChannelAt(7, 1), 0);
    EXPECT_EQ(chrome_.ChannelAt(0, 1), 0) << "a tie goes to the lower channel";
    // Frame 1 set three channels, and frame 2's two pieces do not reduce the count.
    EXPECT_EQ(chrome_.ChannelCount(), 3) << "the channel lists never shrink";

    // A piece that cannot be opened empties the chrome.
    TiChrome broken;
    broken.SetBitmapFileName("k1.png");
    broken.SetChannelFileName("left.png,missing.png");
    broken.Load(assets_.Loader());
    EXPECT_EQ(broken.Picture(), nullptr);
}

TEST_F(ChromeTest, WithoutALoaderFilesAreReadFromDisk) {
    chrome_.SetBitmapFileName(assets_.PathOf("k1.png"));
    chrome_.SetChannelFileName(assets_.PathOf("m1.png"));
    // With a null loader, the names are used as disk paths.
    chrome_.Load(nullptr);
    ASSERT_NE(chrome_.Picture(), nullptr);
    // (6,2) lies in m1's right half, which is channel 1.
    EXPECT_EQ(chrome_.ChannelAt(6, 2), 1);
}

TEST_F(ChromeTest, AMissingFileLeavesTheChromeEmptyWithoutAnError) {
    assets_.Put("broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    struct Case {
        const char* picture;
        const char* masks;
        int frames;
    };
    // Each misses one file of one frame (or names none).
    for (const Case c : {Case{"k#.png", "m#.png", 3}, Case{"k#.png", "", 1}, Case{"", "m#.png", 1},
                         Case{"k1.png", "gone.png", 1}, Case{"gone#.jpg", "broken.jpg", 2}}) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.masks);
        TiChrome chrome;
        chrome.SetBounds(0, 0, kW, kH);
        chrome.SetChannelColor(0, clRed);
        chrome.SetFrameCount(c.frames);
        chrome.SetBitmapFileName(c.picture);
        chrome.SetChannelFileName(c.masks);
        // A missing file raises nothing. The chrome still counts as loaded, with neither picture
        // nor masks.
        EXPECT_NO_THROW(chrome.Load(assets_.Loader()));
        EXPECT_TRUE(chrome.Loaded());
        EXPECT_EQ(chrome.Picture(), nullptr);
        EXPECT_EQ(chrome.ChannelMasks(), nullptr);
        TiBitmap24 target;
        effecttest::PaintBackground(target, kW, kH);
        TiBitmap24 before;
        // The copy lets the test compare the whole buffer afterwards, proving that an empty chrome
        // paints nothing.
        target.CloneTo(before);
        chrome.Paint(target);
        EXPECT_EQ(std::memcmp(target.Bits(), before.Bits(), static_cast<size_t>(target.ImageSize())), 0);
        // The loops run one pixel beyond each edge, so lookups outside the bounds are checked as
        // well.
        for (int y = -1; y <= kH; ++y)
            for (int x = -1; x <= kW; ++x) EXPECT_EQ(chrome.ChannelAt(x, y), -1);
    }
}

TEST_F(ChromeTest, ADamagedFrameRaisesFromSetFrameOrFromItsFirstUseAfterLoad) {
    // v2 keeps only the first half of a valid JPEG, so reading the file succeeds and decoding it
    // fails.
    const std::vector<uint8_t> good = picture_writer::EncodeJpeg(kW, kH, 3, std::vector<uint8_t>(kW * kH * 3, 90), 90, false);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    assets_.Put("v1.jpg", good);
    assets_.Put("v2.jpg", truncated);
    assets_.Put("garbage.png", {1, 2, 3, 4, 5});

    chrome_.SetFrameCount(2);
    chrome_.SetBitmapFileName("v#.jpg");
    chrome_.SetChannelFileName("m#.png");
    chrome_.Load(assets_.Loader());  // frame 1 is sound
    ASSERT_NE(chrome_.Picture(), nullptr);
    // Switching to the damaged frame raises, leaves no picture and makes every lookup miss;
    // switching back to frame 1 recovers.
    EXPECT_THROW(chrome_.SetFrame(2), TiDecodeError);
    EXPECT_EQ(chrome_.Picture(), nullptr);
    EXPECT_EQ(chrome_.ChannelAt(1, 1), -1);
    chrome_.SetFrame(1);
    EXPECT_EQ(chrome_.ChannelAt(1, 1), 0);

    // Loading only reads the files: a damaged picture or mask of the frame
    // shown raises from the first use that decodes it, once; the chrome
    // then stays empty without raising again.
    const std::function<void(TiChrome&)> paint = [](TiChrome& chrome) {
        TiBitmap24 target;
        target.SetSize(kW, kH);
        chrome.Paint(target);
    };
    const std::function<void(TiChrome&)> lookup = [](TiChrome& chrome) { chrome.ChannelAt(1, 1); };
    const std::function<void(TiChrome&)> picture = [](TiChrome& chrome) { chrome.Picture(); };
    struct Case {
        const char* picture;
        const char* masks;
        // first_use binds by reference to the three named lambdas above, which outlive the loop.
        const std::function<void(TiChrome&)>& first_use;
    };
    // The damaged pieces are a picture first decoded by Paint, a mask first decoded by ChannelAt,
    // and a damaged first mask piece that Picture() already brings to light.
    for (const Case& c : {Case{"v2.jpg", "m1.png", paint}, Case{"k1.png", "garbage.png", lookup},
                          Case{"k1.png", "v2.jpg,m1.png", picture}}) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.masks);
        TiChrome chrome;
        chrome.SetBitmapFileName(c.picture);
        chrome.SetChannelFileName(c.masks);
        EXPECT_NO_THROW(chrome.Load(assets_.Loader()));
        EXPECT_TRUE(chrome.Loaded());
        // The error comes from the first use only. Afterwards the masks are gone, painting does
        // not raise and lookups return -1.
        EXPECT_THROW(c.first_use(chrome), TiDecodeError);
        EXPECT_EQ(chrome.ChannelMasks(), nullptr);
        EXPECT_NO_THROW(paint(chrome));
        EXPECT_EQ(chrome.ChannelAt(1, 1), -1);
    }
}

TEST_F(ChromeTest, OddlySizedPicturesNeitherCrashNorPickChannelsOutsideThem) {
    struct Case {
        int pictureW, pictureH, maskW, maskH;
        bool picture, channels;  // a picture file with pixels; at least one mask strip
    };
    // Masks narrower, shorter or wider than the picture; an empty picture file.
    for (const Case c : {Case{8, 4, 3, 8, true, true}, Case{8, 4, 8, 2, true, false}, Case{8, 4, 20, 9, true, true},
                         Case{1, 1, 1, 1, true, true}, Case{8, 4, 8, 8, false, false}}) {
        SCOPED_TRACE(std::to_string(c.maskW) + "x" + std::to_string(c.maskH));
        assets_.Put("p.png", c.picture ? effecttest::ColourPng(c.pictureW, c.pictureH,
                                                               [](int, int) { return Bgr{50, 60, 70}; })
                                       : std::vector<uint8_t>{});
        assets_.Put("q.png", effecttest::GreyPng(c.maskW, c.maskH, [](int, int) { return 255; }));
        TiChrome chrome;
        chrome.SetBounds(1, 1, c.pictureW, c.pictureH);
        chrome.SetChannelColor(0, clRed);
        chrome.SetBitmapFileName("p.png");
        chrome.SetChannelFileName("q.png");
        chrome.Load(assets_.Loader());
        // A picture exists only when its file held pixels.
        EXPECT_EQ(chrome.Picture() != nullptr, c.picture);
        TiBitmap24 target;
        effecttest::PaintBackground(target, 12, 12);
        chrome.Paint(target);
        for (int y = -1; y <= c.pictureH; ++y)
            for (int x = -1; x <= c.pictureW; ++x) {
                const int channel = chrome.ChannelAt(x, y);
                const bool inPicture = x >= 0 && y >= 0 && x < c.pictureW && y < c.pictureH;
                // A channel is forbidden outside the picture, with no strip, or beyond the mask's
                // width. Column x == maskW is left unasserted, because its neighbourhood still
                // reaches the mask's last column.
                if (!inPicture || !c.channels || x > c.maskW) {
                    EXPECT_EQ(channel, -1) << x << "," << y;
                } else if (x < c.maskW) {
                    EXPECT_GE(channel, 0) << x << "," << y;
                }
            }
    }
}

// A channel is picked only when its neighbourhood sum is above 64.
TEST_F(ChromeTest, ChannelAtNeedsANeighbourhoodAbove64AndStaysInsideThePicture) {
    // Channel 0: a lone 8 at (2, 1), sum 64; channel 1: the same plus a 1 to
    // its right, sum 65. Channel 2: 200 over the whole right half.
    assets_.Put("m.png", MaskStack(3, [](int c, int x, int y) {
                    if (c == 2) return x >= 4 ? 200 : 0;
                    if (x == 2 && y == 1) return 8;
                    return c == 1 && x == 3 && y == 1 ? 1 : 0;
                }));
    LoadFrames(1, "k1.png", "m.png");
    struct Case {
        int x, y, channel;
    };
    // (2,1) picks channel 1 with sum 65. (1,1) reaches the 8 but not the 1, so both sums are 64
    // and it misses. Points one pixel outside the picture miss even though their neighbourhoods
    // touch channel 2's 200s.
    for (const Case c : {Case{2, 1, 1}, Case{1, 1, -1}, Case{5, 2, 2}, Case{4, 0, 2}, Case{7, 3, 2}, Case{8, 1, -1},
                         Case{-1, 1, -1}, Case{5, -1, -1}, Case{5, 4, -1}}) {
        EXPECT_EQ(chrome_.ChannelAt(c.x, c.y), c.channel) << c.x << "," << c.y;
    }
    assets_.Put("m.png", MaskStack(1, [](int, int x, int y) { return x == 2 && y == 1 ? 8 : 0; }));
    TiChrome exactly64;
    exactly64.SetBitmapFileName("k1.png");
    exactly64.SetChannelFileName("m.png");
    exactly64.Load(assets_.Loader());
    // A sum of exactly 64 is not enough; the threshold is strict.
    EXPECT_EQ(exactly64.ChannelAt(2, 1), -1);
}

TEST_F(ChromeTest, ClicksPickChannelsAndPassThroughWhereNoneIs) {
    assets_.Put("m.png", MaskStack(2, [](int c, int x, int) { return c == 1 && x >= 4 ? 255 : 0; }));
    LoadFrames(1, "k1.png", "m.png");
    int fired = 0;
    chrome_.OnSelectChannel = [&](platform::Component* sender) {
        EXPECT_EQ(sender, &chrome_);
        ++fired;
    };
    platform::MouseMessage m;
    m.x = 6;
    m.y = 2;
    // Without SelectEnabled the control takes clicks over its whole rectangle, even where no
    // channel lies, yet a click selects nothing.
    EXPECT_TRUE(chrome_.HitTest(1, 1)) << "without SelectEnabled the whole rectangle is hit";
    chrome_.LeftButtonDown(m);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(chrome_.SelectChannel(), -1);

    chrome_.SetSelectEnabled(true);
    // With selection on, only pixels that pick a channel are hit, so clicks elsewhere pass
    // through.
    EXPECT_FALSE(chrome_.HitTest(1, 1));
    EXPECT_TRUE(chrome_.HitTest(6, 2));
    EXPECT_FALSE(chrome_.HitTest(8, 2)) << "outside the bounds";
    chrome_.LeftButtonDown(m);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(chrome_.SelectChannel(), 1);
    // At x=1 no channel lies, so the click fires nothing and the earlier selection stays.
    m.x = 1;
    chrome_.LeftButtonDown(m);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(chrome_.SelectChannel(), 1);
}

TEST_F(ChromeTest, PaintsTheRecolouredPictureAtItsPlace) {
    assets_.Put("m.png", MaskStack(2, [](int c, int x, int) {
                    if (x < 2) return c == 0 ? 255 : 0;  // fully red
                    if (x < 4) return c == 1 ? 128 : 0;  // half white
                    if (x < 6) return 200;               // red and blue, normalised
                    return 0;                            // uncovered
                }));
    LoadFrames(1, "k1.png", "m.png");
    chrome_.SetChannelColor(0, clRed);
    chrome_.SetChannelColor(1, clBlue);
    // The bounds move to (3,2), so picture pixel (0,0) lands on target (3,2).
    chrome_.SetLeft(3);
    chrome_.SetTop(2);
    TiBitmap24 target;
    effecttest::PaintBackground(target, 16, 8);
    const Bgr outside = effecttest::PixelAt(target, 2, 2);
    chrome_.Paint(target);
    EXPECT_EQ(effecttest::PixelAt(target, 2, 2), outside);
    // Full red over grey 200 gives 198 in the red byte and 0 in the others.
    EXPECT_EQ(effecttest::PixelAt(target, 3, 2), (Bgr{0, 0, 198}));
    // Target (7,5) is picture (4,3), where both channels are at 200. They are normalised to equal
    // shares, so red and blue each get half: 99.
    EXPECT_EQ(effecttest::PixelAt(target, 7, 5), (Bgr{99, 0, 99}));
    // Target (10,5) is picture (7,3), which no channel covers, so the picture's own grey shows.
    EXPECT_EQ(effecttest::PixelAt(target, 10, 5), (Bgr{200, 200, 200}));
    chrome_.SetChannelColor(1, clWhite);
    chrome_.Paint(target);
    // Picture (2,1) is covered only by channel 1 at 128. It comes out as fully white-tinted grey
    // 200 would, 198 in each byte, so a lone partial cover is not dimmed.
    EXPECT_EQ(effecttest::PixelAt(target, 5, 3), (Bgr{198, 198, 198}));
}

}  // namespace
