/*
 * Turns the scale settings the environment may give, either a plain number or a dots-per-inch
 * value, into one display scale, using the first source that yields a usable value.
 */
#include "platform/display_scale.h"

namespace platform {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> ParseDisplayScale(std::string_view text) {
    // Three characters at most keep the sum from overflowing; leading zeros pass, so "004" is 4,
    // while a sign or a blank gives none.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxDisplayScale) return std::nullopt;
    return value;
}

std::optional<int> ScaleFromDpi(std::string_view dpi) {
    dpi = Trimmed(dpi);
    // Whole dots, then an optional fraction, which cannot change the
    // rounded-down quotient by 96.
    long whole = 0;
    size_t i = 0;
    for (; i < dpi.size() && IsDigit(dpi[i]); ++i) {
        // Anything past the largest scale is the largest scale.
        if (whole <= 96L * kMaxDisplayScale) whole = whole * 10 + (dpi[i] - '0');
    }
    if (i == 0) return std::nullopt;
    // The fraction may be empty, so "96." is accepted; ".5" is not, because no whole digits come
    // first.
    if (i < dpi.size() && dpi[i] == '.') {
        for (++i; i < dpi.size() && IsDigit(dpi[i]); ++i) {
        }
    }
    if (i != dpi.size() || whole == 0) return std::nullopt;
    const long scale = whole / 96;
    // For example, "50" gives 0, which is raised to 1; "144.5" gives 1, and "192" gives 2.
    return static_cast<int>(scale < 1 ? 1 : scale > kMaxDisplayScale ? kMaxDisplayScale : scale);
}

int ChooseDisplayScale(std::optional<int> requested, const char* gdk_scale, const char* xft_dpi) {
    // An explicit request is returned as given, with no range check.
    if (requested) return *requested;
    if (gdk_scale) {
        // A GDK_SCALE that is not valid falls through to Xft.dpi instead of ending the search.
        if (const std::optional<int> scale = ParseDisplayScale(gdk_scale)) return *scale;
    }
    if (xft_dpi) {
        if (const std::optional<int> scale = ScaleFromDpi(xft_dpi)) return *scale;
    }
    return 1;
}

}  // namespace platform
