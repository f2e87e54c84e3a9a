/*
 * Converts colour values of declarations to TColor and back. Reading takes either a name from the
 * table above or a number that fits in 32 bits. Writing uses the table name when one matches and a
 * number otherwise, so reading back what was written gives the same colour.
 */
#include "platform/published_color.h"

#include <array>
#include <limits>
#include <utility>

namespace {

using platform::DeclValue;

// The colour names of the desktop toolkit that color.h defines.
constexpr std::array<std::pair<const char*, TColor>, 20> kColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
}};

}  // namespace

TColor ReadColorValue(const DeclValue& value, platform::ReadContext& context) {
    if (value.kind == DeclValue::Kind::Ident) {
        for (const auto& [name, color] : kColorNames) {
            if (value.text == name) return color;
        }
        context.Fail("unknown colour", value.text);
    }
    // Colour words are 32 bits; system colours have the top bit set and are
    // written as negative numbers.
    if (value.kind != DeclValue::Kind::Integer) context.Fail("expected a colour, not", platform::WriteValue(value));
    // Both readings of a 32-bit word are allowed: signed values down to the int32_t minimum for
    // system colours and unsigned ones up to the uint32_t maximum.
    if (value.integer < std::numeric_limits<int32_t>::min() || value.integer > std::numeric_limits<uint32_t>::max())
        context.Fail("colour out of range", platform::WriteValue(value));
    // Going through uint32_t keeps the bit pattern, so -1 and 4294967295 give the same colour.
    return static_cast<TColor>(static_cast<uint32_t>(value.integer));
}

DeclValue WriteColorValue(TColor color) {
    for (const auto& [name, value] : kColorNames) {
        // The first entry with this value wins, so when two names share a value the earlier one is
        // written.
        if (value == color) return DeclValue::Identifier(name);
    }
    return DeclValue::Int(color);
}
