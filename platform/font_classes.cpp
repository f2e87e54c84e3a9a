/*
 * Describes TFont's published properties to the class registry so declarations can read and write
 * them. Style and Charset get hand-written read and write functions: styles as a set of
 * identifiers, character sets as known names or plain numbers. Color, Height and Name use the
 * generic published helpers, while Size is read only as another form of Height.
 */
#include "platform/font_classes.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/font_description.h"
#include "platform/published.h"
#include "platform/published_color.h"

namespace platform {

namespace {

// The order here is the order in which Style writes its items: Bold, Italic, Underline.
const std::vector<std::pair<std::string, TFontStyle>> kStyleNames = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}};

const std::vector<std::pair<std::string, uint8_t>> kCharsetNames = {
    {"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET}};

PropertyInfo StyleProperty() {
    PropertyInfo p;
    p.name = "Style";
    p.read = [](Persistent& object, const DeclValue& value, ReadContext& context) {
        // Only a bracketed set is accepted, so even a single style must be written as [fsBold].
        if (value.kind != DeclValue::Kind::Set) context.Fail("expected a set of font styles, not", WriteValue(value));
        // Each item ORs in its bit, so repeating a name is harmless and an empty set clears every
        // style.
        TFontStyles style = 0;
        for (const DeclValue& item : value.items) {
            bool known = false;
            for (const auto& [name, bit] : kStyleNames) {
                if (item.kind == DeclValue::Kind::Ident && item.text == name) {
                    style |= bit;
                    known = true;
                }
            }
            // Any item that is not one of the three identifiers is reported, quoted as it was
            // written.
            if (!known) context.Fail("unknown font style", WriteValue(item));
        }
        dynamic_cast<TFont&>(object).SetStyle(style);
    };
    p.write = [](const Persistent& object) -> std::optional<DeclValue> {
        const TFontStyles style = dynamic_cast<const TFont&>(object).Style();
        // No styles means the property is left out of the written declaration entirely.
        if (style == 0) return std::nullopt;
        DeclValue set;
        set.kind = DeclValue::Kind::Set;
        for (const auto& [name, bit] : kStyleNames) {
            if (style & bit) set.items.push_back(DeclValue::Identifier(name));
        }
        return set;
    };
    return p;
}

PropertyInfo CharsetProperty() {
    PropertyInfo p;
    p.name = "Charset";
    p.read = [](Persistent& object, const DeclValue& value, ReadContext& context) {
        TFont& font = dynamic_cast<TFont&>(object);
        // A named character set is matched exactly and case-sensitively; anything else is read as
        // a number through ValueCodec<uint8_t>.
        if (value.kind == DeclValue::Kind::Ident) {
            for (const auto& [name, charset] : kCharsetNames) {
                if (value.text == name) return font.SetCharset(charset);
            }
            context.Fail("unknown character set", value.text);
        }
        font.SetCharset(ValueCodec<uint8_t>::Read(value, context));
    };
    p.write = [](const Persistent& object) -> std::optional<DeclValue> {
        const uint8_t charset = dynamic_cast<const TFont&>(object).Charset();
        for (const auto& [name, value] : kCharsetNames) {
            // Known values come back as their names, for example 238 as EASTEUROPE_CHARSET, while
            // any other value such as 204 is written as the number.
            if (value == charset) return DeclValue::Identifier(name);
        }
        return DeclValue::Int(charset);
    };
    return p;
}

}  // namespace

const ClassInfo& RegisterFontClass(ClassRegistry& registry) {
    // A second registration would duplicate the class, so an existing one is returned as it is.
    if (const ClassInfo* known = registry.Find("TFont")) return *known;
    ClassInfo& font = registry.Register<TFont>("TFont");
    font.Add(CharsetProperty())
        .Add(PublishedColor<TFont>("Color", &TFont::Color, &TFont::SetColor, clWindowText))
        .Add(PublishedStored<TFont, int32_t>("Height", &TFont::Height, &TFont::SetHeight))
        // Size is Height in points: read, never written (Height carries it).
        .Add(NotStored(Published<TFont>("Size", &TFont::Size, &TFont::SetSize, 0)))
        .Add(PublishedStored<TFont, std::string>("Name", &TFont::Name, &TFont::SetName))
        .Add(StyleProperty());
    return font;
}

}  // namespace platform
