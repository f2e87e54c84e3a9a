/*
 * Puts TiEffectText and TiEffectTextImage into the class registry, each property given with its
 * getter, setter and default value. Two properties are built by hand. TextAlign writes its name at
 * every value, default included. TextEdit is only read, turning a list of strings into the text,
 * while Text carries that value when writing. TiEffectTextImage is registered with the text
 * class's entry as its base.
 */
#include "effects/effect_text_classes.h"

#include <optional>
#include <string>
#include <vector>

#include "effects/effect_text_image.h"
#include "pixel/effect_classes.h"
#include "platform/exception.h"
#include "platform/font_classes.h"
#include "platform/published.h"

namespace {

using platform::DeclValue;
using platform::PropertyInfo;

// The alignment is written even at its default value.
PropertyInfo TextAlignProperty() {
    PropertyInfo p = platform::PublishedEnum<TiEffectText>(
        "TextAlign", &TiEffectText::TextAlign, &TiEffectText::SetTextAlign, itLeft,
        {{"itLeft", itLeft}, {"itCenter", itCenter}, {"itRight", itRight}});
    // This writer always returns a value. kNames is indexed by the enum value, so it must list the
    // names in TiTextAlign's order.
    p.write = [](const platform::Persistent& object) -> std::optional<DeclValue> {
        static const char* const kNames[] = {"itLeft", "itCenter", "itRight"};
        // The reference dynamic_cast throws std::bad_cast for an object that is not a
        // TiEffectText.
        return DeclValue::Identifier(kNames[dynamic_cast<const TiEffectText&>(object).TextAlign()]);
    };
    return p;
}

// The text as a list of lines. It is the same value as Text, which is the
// one written back.
PropertyInfo TextEditProperty() {
    PropertyInfo p;
    p.name = "TextEdit";
    // A read list of lines goes through SetTextEdit, so the lines are joined with CR LF.
    p.read = [](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        TiStrings lines;
        for (const std::string& line : platform::ValueCodec<std::vector<std::string>>::Read(value, context))
            lines.Add(line);
        dynamic_cast<TiEffectText&>(object).SetTextEdit(lines);
    };
    // Nothing is written, so a stored TextEdit never duplicates Text.
    p.write = [](const platform::Persistent&) -> std::optional<DeclValue> { return std::nullopt; };
    return p;
}

}  // namespace

void RegisterEffectTextClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using T = TiEffectText;
    using I = TiEffectTextImage;

    // Require looks up the base entry, which must already be registered.
    platform::ClassInfo& text = registry.Register<T>("TiEffectText", &registry.Require("TiEffectControl"));
    text.Add(platform::PublishedObject<T>("Font", [](T& t) { return t.Font(); }, platform::RegisterFontClass(registry)))
        .Add(Published<T>("Text", &T::Text, &T::SetText, std::string()))
        .Add(TextEditProperty())
        .Add(platform::PublishedStored<T, bool>("TextWrap", &T::TextWrap, &T::SetTextWrap))
        .Add(TextAlignProperty())
        .Add(Published<T>("TextMarginX", &T::TextMarginX, &T::SetTextMarginX, 0))
        .Add(Published<T>("TextMarginY", &T::TextMarginY, &T::SetTextMarginY, 0))
        .Add(Published<T>("Border", &T::Border, &T::SetBorder, 0))
        .Add(PublishedColor<T>("BorderColor", &T::BorderColor, &T::SetBorderColor, clBlack))
        .Add(Published<T>("Background", &T::Background, &T::SetBackground, false))
        .Add(PublishedColor<T>("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor, clBlack))
        .Add(Published<T>("AutoWidth", &T::AutoWidth, &T::SetAutoWidth, false))
        .Add(Published<T>("AutoHeight", &T::AutoHeight, &T::SetAutoHeight, false))
        .Add(Published<T>("Shadow", &T::Shadow, &T::SetShadow, false))
        .Add(Published<T>("ShadowOffsetX", &T::ShadowOffsetX, &T::SetShadowOffsetX, 1))
        .Add(Published<T>("ShadowOffsetY", &T::ShadowOffsetY, &T::SetShadowOffsetY, 1))
        .Add(PublishedColor<T>("ShadowColor", &T::ShadowColor, &T::SetShadowColor, clBlack));

    // The image class gets the text class's entry as its base, so only its own two properties are
    // listed.
    registry.Register<I>("TiEffectTextImage", &text)
        .Add(platform::PublishedStored<I, uint8_t>("Smooth", &I::Smooth, &I::SetSmooth))
        .Add(PublishedColor<I>("Color", &I::Color, &I::SetColor, clWindow));
}
