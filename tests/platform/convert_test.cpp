/*
 * Checks that StrToInt accepts only an optional sign followed by decimal digits and reports
 * anything else with ConvertError.
 */
#include "platform/convert.h"

#include <gtest/gtest.h>

namespace {

TEST(Convert, StrToIntTakesOnlyDecimalIntegers) {
    EXPECT_EQ(platform::StrToInt("128"), 128);
    EXPECT_EQ(platform::StrToInt("-5"), -5);
    EXPECT_EQ(platform::StrToInt("+7"), 7);
    // Whitespace on either side, fractions, hex, a doubled sign, empty text and a value beyond int
    // range all throw.
    for (const char* bad : {"", " 1", "1 ", "1.5", "0x10", "abc", "+-1", "99999999999"}) {
        EXPECT_THROW(platform::StrToInt(bad), platform::ConvertError) << bad;
    }
    try {
        platform::StrToInt("x1");
    } catch (const platform::ConvertError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

}  // namespace
