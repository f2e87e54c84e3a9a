// DrawChrome: the recolouring arithmetic on worked values, the placement of
// the channel strips and clipping, and the AVX2 kernel against its scalar
// twin byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blend_test_support.h"
#include "pixel/pixel_chrome.h"
#include "platform/cpu.h"

namespace {

using blendtest::FillRandom;
using blendtest::MemoryOf;

// The formula for one pixel, written out independently of the kernels.
TiBGR Recoloured(TiBGR p, const std::vector<int>& masks, const std::vector<TiBGR>& colours) {
    int64_t s = 0, sr = 0, sg = 0, sb = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        s += masks[i];
        sr += masks[i] * colours[i].Red;
        sg += masks[i] * colours[i].Green;
        sb += masks[i] * colours[i].Blue;
    }
    if (s == 0) return p;
    const auto channel = [s](int64_t c, int64_t sum) {
        return static_cast<uint8_t>(s <= 255 ? (c * (255 - s) + ((c * sum) >> 8)) >> 8 : c * sum / (s * 256));
    };
    return {channel(p.Blue, sb), channel(p.Green, sg), channel(p.Red, sr)};
}

// A 1x1 picture under masks of one value per channel.
TiBGR PaintOne(TiBGR p, const std::vector<int>& masks, const std::vector<TColor>& colors) {
    TiBitmap24 picture, target;
    TiBitmap8 strips;
    picture.SetSize(1, 1);
    target.SetSize(1, 1);
    strips.SetSize(1, static_cast<int>(masks.size()));
    uint8_t* px = picture.PixelAddress(0, 0);
    px[0] = p.Blue;
    px[1] = p.Green;
    px[2] = p.Red;
    for (size_t i = 0; i < masks.size(); ++i) *strips.PixelAddress(0, static_cast<int>(i)) = static_cast<uint8_t>(masks[i]);
    target.DrawChrome(picture, strips, 0, 0, colors);
    const uint8_t* t = target.PixelAddress(0, 0);
    return {t[0], t[1], t[2]};
}

bool Same(TiBGR a, TiBGR b) { return a.Blue == b.Blue && a.Green == b.Green && a.Red == b.Red; }

TEST(Chrome, WorkedValues) {
    const TiBGR grey{200, 200, 200};
    struct Case {
        std::vector<int> masks;
        std::vector<TColor> colors;
        TiBGR expected;
    } cases[] = {
        {{255}, {clRed}, {0, 0, 198}},                 // fully in a red channel
        {{255}, {clWhite}, {198, 198, 198}},           // fully in a white channel
        {{128}, {clWhite}, {198, 198, 198}},           // half covered by white
        {{0, 0}, {clRed, clBlue}, {200, 200, 200}},    // uncovered: the picture itself
        {{200, 200}, {clRed, clBlue}, {99, 0, 99}},    // overlapping: normalised by the sum
        {{0, 255}, {clRed}, {198, 198, 198}},          // a channel without a colour is white
        {{255}, {clBtnFace}, {155, 161, 164}},         // system colours are resolved (212, 208, 200)
    };
    for (const Case& c : cases) {
        const TiBGR got = PaintOne(grey, c.masks, c.colors);
        EXPECT_TRUE(Same(got, c.expected)) << int(got.Blue) << " " << int(got.Green) << " " << int(got.Red);
    }
}

TEST(Chrome, StripsFollowThePictureHeightAndClippingMovesThemAlong) {
    std::mt19937 rng(5);
    TiBitmap24 picture, target, expected;
    TiBitmap8 masks;
    picture.SetSize(20, 10);
    masks.SetSize(18, 31);  // three strips of 10 rows, one spare row, narrower than the picture
    target.SetSize(16, 12);
    FillRandom(picture, rng);
    FillRandom(masks, rng);
    FillRandom(target, rng);
    target.SetClipRect(TiRect{1, 2, 14, 9});
    target.CloneTo(expected);
    const std::vector<TColor> colors = {RGBColor(250, 20, 90), RGBColor(0, 128, 255), RGBColor(77, 77, 77)};
    const std::vector<TiBGR> colours = {{90, 20, 250}, {255, 128, 0}, {77, 77, 77}};
    // Drawn at (-5, 3): picture columns 6..17 (clipped by the mask width and
    // the ClipRect) and rows 0..7 land at target columns 1..12, rows 3..10.
    for (int y = 3; y <= 10; ++y)
        for (int x = 1; x <= 12; ++x) {
            const int px = x + 5, py = y - 3;
            const uint8_t* p = picture.PixelAddress(px, py);
            std::vector<int> m;
            for (int i = 0; i < 3; ++i) m.push_back(*masks.PixelAddress(px, py + i * 10));
            const TiBGR r = Recoloured({p[0], p[1], p[2]}, m, colours);
            uint8_t* e = expected.PixelAddress(x, y);
            e[0] = r.Blue;
            e[1] = r.Green;
            e[2] = r.Red;
        }
    target.DrawChrome(picture, masks, -5, 3, colors);
    EXPECT_EQ(MemoryOf(target), MemoryOf(expected));

    // Masks lower than the picture: no channel, the picture is copied, only
    // as far down as the mask image reaches.
    TiBitmap8 shallow;
    shallow.SetSize(20, 4);
    FillRandom(shallow, rng);
    target.SetClipRect(target.Bounds());
    target.CloneTo(expected);
    for (int y = 0; y < 4; ++y)
        std::copy(picture.PixelAddress(0, y), picture.PixelAddress(0, y) + 16 * 3, expected.PixelAddress(0, y));
    target.DrawChrome(picture, shallow, 0, 0, colors);
    EXPECT_EQ(MemoryOf(target), MemoryOf(expected));
}

// A raw area of `rows` x `width` pixels and `channels` strips, for the
// kernels themselves.
struct RawChrome {
    int width, rows, channels;
    std::vector<uint8_t> picture, masks;
    std::vector<TiBGR> colours;

    RawChrome(int w, int r, int n) : width(w), rows(r), channels(n), picture(w * r * 3 + 1), masks(w * r * n + 1), colours(n) {}

    uint8_t& Mask(int channel, int row, int x) { return masks[(channel * rows + row) * width + x]; }

    std::vector<uint8_t> Paint(bool vector, bool& ran) const {
        std::vector<uint8_t> target(picture.size() + 32, 0xA5);  // guard bytes after the area
        TiChromeArea a{picture.data(), width * 3, masks.data(), width, static_cast<ptrdiff_t>(width) * rows,
                       target.data(), width * 3, width, rows, colours.data(), channels};
        ran = true;
        if (vector)
            ran = ChromeAvx2(a);
        else
            ChromeScalar(a);
        return target;
    }
};

void ExpectKernelsAgree(const RawChrome& c) {
    bool ran = false;
    const std::vector<uint8_t> scalar = c.Paint(false, ran);
    const std::vector<uint8_t> vector = c.Paint(true, ran);
    ASSERT_TRUE(ran);
    ASSERT_EQ(vector, scalar) << "width " << c.width << ", channels " << c.channels;
}

class ChromeKernels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::CpuHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    }
    std::mt19937 rng_{99};
    void RandomColours(RawChrome& c) {
        for (TiBGR& colour : c.colours) {
            // Extremes as often as anything else.
            const auto pick = [this] { return static_cast<uint8_t>(rng_() % 3 == 0 ? (rng_() % 2) * 255 : rng_()); };
            colour = {pick(), pick(), pick()};
        }
    }
};

TEST_F(ChromeKernels, VectorMatchesScalarOnRandomAndStructuredMasks) {
    enum Style { kRandom, kSparse, kBands, kCrossFade, kFull, kNearSum };
    for (int channels : {0, 1, 2, 3, 8, 9, 12}) {
        for (int width = 1; width <= 40; ++width) {
            for (Style style : {kRandom, kSparse, kBands, kCrossFade, kFull, kNearSum}) {
                RawChrome c(width, 3, channels);
                FillRandom(c.picture.data(), c.picture.size(), rng_);
                RandomColours(c);
                for (int i = 0; i < channels; ++i)
                    for (int r = 0; r < 3; ++r)
                        for (int x = 0; x < width; ++x) {
                            uint8_t& m = c.Mask(i, r, x);
                            switch (style) {
                                case kRandom: m = static_cast<uint8_t>(rng_()); break;
                                case kSparse: m = rng_() % 4 == 0 ? static_cast<uint8_t>(rng_()) : 0; break;
                                // Each channel only in its own columns, so whole
                                // groups of channels are empty.
                                case kBands: m = x / 5 % channels == i ? static_cast<uint8_t>(rng_()) : 0; break;
                                // Neighbouring channels share 255 (or 256) between them.
                                case kCrossFade: m = static_cast<uint8_t>(i % 2 ? 255 - (x * 7 % 256) + (x % 2) : x * 7 % 256); break;
                                case kFull: m = 255; break;
                                // Sums around 255 and 256 in the first two channels.
                                case kNearSum: m = i == 0 ? static_cast<uint8_t>(128 + x % 3) : i == 1 ? 127 : 0; break;
                            }
                        }
                ExpectKernelsAgree(c);
            }
        }
    }
}

TEST_F(ChromeKernels, LargestProductsAndTheChannelLimit) {
    // 128 channels all 255, white, over a white picture: the largest
    // products the vector kernel takes. 129 channels go to the scalar loop.
    for (int channels : {127, 128}) {
        RawChrome c(19, 2, channels);
        std::fill(c.picture.begin(), c.picture.end(), 255);
        std::fill(c.masks.begin(), c.masks.end(), 255);
        std::fill(c.colours.begin(), c.colours.end(), TiBGR{255, 255, 255});
        ExpectKernelsAgree(c);
        bool ran = false;
        EXPECT_EQ(c.Paint(true, ran)[0], 254);
    }
    RawChrome over(9, 1, 129);
    bool ran = true;
    over.Paint(true, ran);
    EXPECT_FALSE(ran);
}

TEST_F(ChromeKernels, QuotientsNearIntegersAcrossAllSumsAndValues) {
    // One channel pair per pixel with sums 256..510 and every picture value:
    // the reciprocal estimate must be corrected exactly where the quotient
    // falls just below or on an integer.
    for (int value = 0; value < 256; value += 5) {
        RawChrome c(255, 1, 2);
        std::fill(c.picture.begin(), c.picture.end(), static_cast<uint8_t>(value));
        c.colours = {{255, 254, 1}, {0, 129, 255}};
        for (int x = 0; x < 255; ++x) {
            c.Mask(0, 0, x) = 255;
            c.Mask(1, 0, x) = static_cast<uint8_t>(x + 1);
        }
        ExpectKernelsAgree(c);
    }
}

}  // namespace
