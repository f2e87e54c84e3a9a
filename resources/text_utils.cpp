/*
 * Small string helpers over single-byte text. Case mapping goes through the code page 1250
 * routines, while searches, splits and joins work on raw bytes and report positions from 1.
 */
#include "resources/text_utils.h"

#include "platform/codepage.h"
#include "platform/string_list.h"

std::string UpperText(std::string_view s) { return platform::UpperCp1250(s); }
std::string LowerText(std::string_view s) { return platform::LowerCp1250(s); }

int PosText(std::string_view sub, std::string_view s, int from) {
    // An empty sub, or a start past the end, finds nothing. PosText("b", "abcb", 3) searches from
    // index 2, finds index 3 and returns 4.
    if (sub.empty()) return 0;
    const size_t start = from > 0 ? static_cast<size_t>(from - 1) : 0;
    if (start >= s.size()) return 0;
    const size_t at = s.find(sub, start);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int LastPosText(std::string_view sub, std::string_view s) {
    if (sub.empty() || s.empty()) return 0;
    const size_t at = s.rfind(sub);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string TextBefore(std::string_view s, std::string_view sep) {
    const int at = PosText(sep, s);
    // at - 1 is sep's 0-based index, so TextBefore("k=v", "=") keeps "k"; TextAfter then also
    // skips sep's length.
    return std::string(at == 0 ? s : s.substr(0, static_cast<size_t>(at - 1)));
}

std::string TextAfter(std::string_view s, std::string_view sep) {
    const int at = PosText(sep, s);
    return at == 0 ? std::string() : std::string(s.substr(static_cast<size_t>(at - 1) + sep.size()));
}

std::string TextBeforeLast(std::string_view s, std::string_view sep) {
    const int at = LastPosText(sep, s);
    return std::string(at == 0 ? s : s.substr(0, static_cast<size_t>(at - 1)));
}

std::string LeftText(std::string_view s, int n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string RightText(std::string_view s, int n) {
    if (n <= 0) return {};
    // An n at or above the length returns all of s, so RightText("abc", 5) is "abc".
    if (static_cast<size_t>(n) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

char FirstChar(std::string_view s) { return s.empty() ? '\0' : s.front(); }
char LastChar(std::string_view s) { return s.empty() ? '\0' : s.back(); }

char CharAt(std::string_view s, int i) {
    // i counts from 1: CharAt("ab", 2) is 'b', while 0 and 3 give '\0'.
    return i >= 1 && static_cast<size_t>(i) <= s.size() ? s[static_cast<size_t>(i - 1)] : '\0';
}

std::string RepeatText(std::string_view t, int count) {
    std::string r;
    for (int i = 0; i < count; ++i) r += t;
    return r;
}

std::string TrimRightSet(std::string_view s, std::string_view set) {
    size_t end = s.size();
    while (end > 0 && set.find(s[end - 1]) != std::string_view::npos) --end;
    return std::string(s.substr(0, end));
}

std::string ReplaceText(std::string_view s, std::string_view find, std::string_view replacement) {
    // An empty pattern occurs nowhere (searching for it would never end).
    if (find.empty()) return std::string(s);
    std::string result;
    size_t pos = 0;
    while (true) {
        const size_t at = s.find(find, pos);
        if (at == std::string_view::npos) break;
        result.append(s.substr(pos, at - pos));
        result.append(replacement);
        // The search restarts after the match in s, never in result, so ReplaceText("aaa", "aa",
        // "a") gives "aa".
        pos = at + find.size();
    }
    result.append(s.substr(pos));
    return result;
}

void SplitText(std::string_view s, char separator, platform::StringList& list) {
    std::string piece;
    for (char c : s) {
        if (c == separator) {
            list.Add(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is added when it has text or follows a trailing separator: "a,,b," gives a,
    // "", b, "", while "," gives two empty pieces.
    if (!piece.empty() || (!s.empty() && s.back() == separator)) list.Add(piece);
}

std::string JoinText(const platform::StringList& list, std::string_view separator) {
    std::string result;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0) result += separator;
        // Only a one-character separator is doubled inside items, so {"a|b", "c"} joined by "|"
        // gives "a||b|c". Longer separators join items copied as they are.
        if (separator.size() == 1) {
            for (char c : list[i]) {
                result += c;
                if (c == separator[0]) result += c;
            }
        } else {
            result += list[i];
        }
    }
    return result;
}
