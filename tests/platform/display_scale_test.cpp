/*
 * Checks how the display scale is chosen and how its inputs are read. A scale asked for on the
 * command line wins. Next comes a whole GDK_SCALE from 1 to 4, then Xft.dpi divided by 96, and 1
 * when none of them is usable. A further test pins the floor division that puts negative positions
 * on their block.
 */
#include "platform/display_scale.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::ChooseDisplayScale;

TEST(DisplayScale, TheCommandLineBeatsGdkScaleWhichBeatsXftDpi) {
    struct Case {
        std::optional<int> requested;
        const char* gdk_scale;
        const char* xft_dpi;
        int scale;
    };
    // Each row traces the order of the rules. With GDK_SCALE "1.5" rejected, Xft.dpi 288 / 96 = 3
    // decides. With GDK_SCALE "x" and Xft.dpi "0" both unusable, the default 1 remains.
    const Case cases[] = {
        {std::nullopt, nullptr, nullptr, 1},  // nothing said
        {3, "2", "384", 3},                   // the command line wins
        {1, "4", "192", 1},
        {std::nullopt, "2", "384", 2},        // GDK_SCALE next
        {std::nullopt, "4", nullptr, 4},
        {std::nullopt, nullptr, "192", 2},    // then Xft.dpi
        // A GDK_SCALE that is not a whole number from 1 to 4 is ignored.
        {std::nullopt, "0", "192", 2},
        {std::nullopt, "5", "192", 2},
        {std::nullopt, "1.5", "288", 3},
        {std::nullopt, "-2", nullptr, 1},
        {std::nullopt, "", "96", 1},
        {std::nullopt, "two", "384", 4},
        {std::nullopt, " 2", nullptr, 1},
        // An unreadable Xft.dpi is ignored too.
        {std::nullopt, nullptr, "high", 1},
        {std::nullopt, "x", "0", 1},
    };
    for (const Case& c : cases) {
        // The streamed text names the inputs of a failing row, with "-" for no request and "null"
        // for an absent value.
        EXPECT_EQ(ChooseDisplayScale(c.requested, c.gdk_scale, c.xft_dpi), c.scale)
            << (c.requested ? std::to_string(*c.requested) : "-") << " " << (c.gdk_scale ? c.gdk_scale : "null")
            << " " << (c.xft_dpi ? c.xft_dpi : "null");
    }
}

TEST(DisplayScale, XftDpiIsDividedBy96RoundedDownBetweenOneAndFour) {
    struct Case {
        const char* dpi;
        std::optional<int> scale;
    };
    // Results are rounded down and then held between 1 and 4. For example, 287.9 / 96 = 2.99 gives
    // 2, 480 / 96 = 5 is held at 4, and 72 / 96 = 0.75 is raised to 1. Zero, negative, empty or
    // trailing text, a leading dot and an exponent all yield no scale, so the caller moves on to
    // its next rule.
    const Case cases[] = {
        {"96", 1},   {"191", 1},     {"192", 2},    {"287.9", 2}, {"288", 3},
        {"384", 4},  {"480", 4},     {"99999999999999999999", 4},  // more than four is four
        {"72", 1},   {"1", 1},       {" 144.5 ", 1}, {"192.", 2},  // at least one; blanks around are fine
        {"0", std::nullopt}, {"", std::nullopt}, {"-192", std::nullopt}, {"192dpi", std::nullopt},
        {".5", std::nullopt}, {"1e3", std::nullopt}, {"19 2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ScaleFromDpi(c.dpi), c.scale) << '"' << c.dpi << '"';
}

TEST(DisplayScale, FloorDivisionPutsNegativePositionsOnTheirBlock) {
    EXPECT_EQ(platform::FloorDiv(5, 2), 2);
    EXPECT_EQ(platform::FloorDiv(0, 3), 0);
    // Unlike the built-in '/', which cuts toward zero, -1 / 2 gives -1 here and -3 / 2 gives -2,
    // so positions -2 and -1 share one block of two.
    EXPECT_EQ(platform::FloorDiv(-1, 2), -1);
    EXPECT_EQ(platform::FloorDiv(-2, 2), -1);
    EXPECT_EQ(platform::FloorDiv(-3, 2), -2);
    EXPECT_EQ(platform::FloorDiv(-7, 1), -7);
}

}  // namespace
