#pragma once
// Text helpers over single-byte (code page 1250) strings. Positions count
// from 1, as the rest of the framework counts them; 0 means "not found".
// Searches compare bytes and respect letter case.
#include <string>
#include <string_view>

namespace platform { class StringList; }

std::string UpperText(std::string_view s);
std::string LowerText(std::string_view s);

// Position of the first sub in s at or after position from (0: from the start).
int PosText(std::string_view sub, std::string_view s, int from = 0);
// Position of the last sub in s; 0 when none or when either is empty.
int LastPosText(std::string_view sub, std::string_view s);

std::string TextBefore(std::string_view s, std::string_view sep);      // all of s without sep
std::string TextAfter(std::string_view s, std::string_view sep);       // empty without sep
std::string TextBeforeLast(std::string_view s, std::string_view sep);  // all of s without sep

std::string LeftText(std::string_view s, int n);
std::string RightText(std::string_view s, int n);
char FirstChar(std::string_view s);      // '\0' for an empty s
char LastChar(std::string_view s);       // '\0' for an empty s
char CharAt(std::string_view s, int i);  // '\0' outside 1..length

std::string RepeatText(std::string_view t, int count);
// s without the trailing characters that are in set.
std::string TrimRightSet(std::string_view s, std::string_view set);
// Every occurrence of find replaced; a replacement is never searched again.
std::string ReplaceText(std::string_view s, std::string_view find, std::string_view replacement);

// Appends the pieces of s between separators to list (empty pieces kept; a
// trailing separator gives a last empty piece; an empty s gives nothing).
void SplitText(std::string_view s, char separator, platform::StringList& list);
// The items joined with separator; a one-character separator inside an
// item is doubled.
std::string JoinText(const platform::StringList& list, std::string_view separator);
