/*
 * Tests the text helpers and TiStrings. Positions are 1-based, with 0 meaning not found, and the
 * cutting helpers clamp counts that run past the end. Case conversion follows code page 1250 and
 * not only ASCII. Split and join are checked on empty pieces and on separators inside items.
 */
#include "resources/text_utils.h"

#include <gtest/gtest.h>

#include "resources/strings.h"

namespace {

// Collects SplitText's pieces through a TiStrings list and returns them as a plain vector.
std::vector<std::string> Split(const std::string& s, char sep) {
    TiStrings list;
    SplitText(s, sep, list);
    return list.Items();
}

TEST(TextUtils, Positions) {
    // The third argument is a 1-based start. Starting from 3 finds the second b at 4, a start of 0
    // behaves like 1, and a start past the length gives 0.
    EXPECT_EQ(PosText("b", "abcb", 3), 4);
    EXPECT_EQ(PosText("b", "abcb", 0), 2);
    EXPECT_EQ(PosText("b", "abcb", 5), 0);
    EXPECT_EQ(PosText("", "abcb"), 0);
    EXPECT_EQ(PosText("x", "abcb"), 0);
    // The last backslash in i\layout\a.png is the ninth character.
    EXPECT_EQ(LastPosText("\\", "i\\layout\\a.png"), 9);
    EXPECT_EQ(LastPosText("", "abc"), 0);
    EXPECT_EQ(LastPosText("a", ""), 0);
}

TEST(TextUtils, Cutting) {
    // Without the separator, TextAfter gives nothing and TextBefore gives the whole text; with it,
    // both cut at the first occurrence.
    EXPECT_EQ(TextAfter("no comma", ","), "");
    EXPECT_EQ(TextBefore("no comma", ","), "no comma");
    EXPECT_EQ(TextBefore("a,b,c", ","), "a");
    EXPECT_EQ(TextAfter("a,b,c", ","), "b,c");
    EXPECT_EQ(TextAfter("a::b", "::"), "b");
    EXPECT_EQ(TextBeforeLast("i\\layout\\a.png", "\\"), "i\\layout");
    EXPECT_EQ(TextBeforeLast("plain", "\\"), "plain");
    EXPECT_EQ(LeftText("abc", 2), "ab");
    EXPECT_EQ(LeftText("abc", 5), "abc");
    EXPECT_EQ(RightText("abc", 2), "bc");
    EXPECT_EQ(RightText("abc", 7), "abc");
    EXPECT_EQ(FirstChar(""), '\0');
    EXPECT_EQ(LastChar("ab"), 'b');
    // CharAt is 1-based; position 0 and positions past the end give the NUL character.
    EXPECT_EQ(CharAt("ab", 2), 'b');
    EXPECT_EQ(CharAt("ab", 0), '\0');
    EXPECT_EQ(CharAt("ab", 3), '\0');
    EXPECT_EQ(RepeatText("ab", 3), "ababab");
    EXPECT_EQ(RepeatText("ab", 0), "");
    EXPECT_EQ(TrimRightSet("abc \r\n", " \r\n"), "abc");
    EXPECT_EQ(TrimRightSet("   ", " "), "");
}

TEST(TextUtils, CaseFollowsTheCentralEuropeanCodePage) {
    // "Zażółć Ąę" in code page 1250.
    const std::string mixed = "Za\xBF\xF3\xB3\xE6 \xA5\xEA";
    EXPECT_EQ(UpperText(mixed), "ZA\xAF\xD3\xA3\xC6 \xA5\xCA");
    EXPECT_EQ(LowerText(mixed), "za\xBF\xF3\xB3\xE6 \xB9\xEA");
    EXPECT_EQ(LowerText("\xD7"), "\xD7");  // the multiplication sign has no case
}

TEST(TextUtils, ReplaceNeverSearchesTheReplacement) {
    // Each original "a" is replaced once, so three become six. An empty pattern leaves the text as
    // it is.
    EXPECT_EQ(ReplaceText("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceText("x.y.z", ".", ""), "xyz");
    EXPECT_EQ(ReplaceText("abc", "", "q"), "abc");
    EXPECT_EQ(ReplaceText("#FF#", "#", "0x"), "0xFF0x");
}

TEST(TextUtils, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b", ','), (V{"a", "b"}));
    // n separators give n + 1 pieces, empty ones included; only the empty text gives no pieces.
    EXPECT_EQ(Split("a,b,", ','), (V{"a", "b", ""}));
    EXPECT_EQ(Split(",a", ','), (V{"", "a"}));
    EXPECT_EQ(Split("a||b", '|'), (V{"a", "", "b"}));
    EXPECT_EQ(Split("", ','), V{});
    EXPECT_EQ(Split(",", ','), (V{"", ""}));
}

TEST(TextUtils, JoinDoublesTheSeparator) {
    TiStrings list;
    EXPECT_EQ(JoinText(list, "|"), "");
    list.Add("a|b");
    list.Add("c");
    // Occurrences of the separator inside an item are doubled, so "a|b" becomes "a||b". With a
    // different separator, the item is left alone.
    EXPECT_EQ(JoinText(list, "|"), "a||b|c");
    EXPECT_EQ(JoinText(list, "\r\n"), "a|b\r\nc");
}

TEST(Strings, UnsortedLookupIgnoresAsciiCaseAndFindsTheFirst) {
    TiStrings list;
    list.Add("x");
    list.Add("i\\layout");
    list.Add("I\\Layout");
    // Of the two items that are equal in ASCII case, the first wins.
    EXPECT_EQ(list.IndexOf("I\\LAYOUT"), 1);
    EXPECT_EQ(list.IndexOf("missing"), -1);
    // Only ASCII letters fold: Ą and ą are different items here.
    list.Add("\xA5");
    EXPECT_EQ(list.IndexOf("\xB9"), -1);
}

TEST(Strings, SortedLookupUsesTheListsOwnComparison) {
    TiStrings list;
    list.SetSorted(true);
    for (const char* s : {"zeta", "Alpha", "\xA5la", "beta", "alpha"}) list.Add(s);
    // Adding to a sorted list drops a name that is equal under its comparison. "Alpha", added
    // first, is the one kept, and it sorts first.
    EXPECT_EQ(list.Count(), 4);  // "alpha" is a duplicate of "Alpha"
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("\xB9LA"), list.Count() - 1);  // ą folds to Ą in the list's comparison
    EXPECT_EQ(list.IndexOf("gamma"), -1);
}

}  // namespace
