/*
 * Registers the four effect classes with the class registry and gives each the published
 * properties a declaration may set, with their defaults and, for enums, the names accepted for
 * each value. Bitmap, mask and FX are registered first, and their class info is kept, because
 * TiEffect's object properties at the end refer to it. The filter chain has no getter and setter
 * pair of its own, so it gets one custom property whose read and write lambdas convert between the
 * chain and its text form.
 */
#include "pixel/effect_classes.h"

#include <utility>

#include "pixel/effect.h"

namespace {

using platform::DeclValue;
using platform::PropertyInfo;
using platform::Published;
using platform::PublishedEnum;

// The filter chain is stored as a list holding one text, the chain text;
// a bare text is read as well. An empty chain is not stored.
PropertyInfo FXDataProperty() {
    PropertyInfo p;
    p.name = "FXData";
    // A bare string goes straight to SetText; a list counts only through its first element, so an
    // empty list leaves the current chain as it was and further entries are ignored.
    p.read = [](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        // A reference dynamic_cast throws std::bad_cast if the property is ever attached to a
        // class other than TiEffectFX.
        auto& fx = dynamic_cast<TiEffectFX&>(object);
        if (value.kind == DeclValue::Kind::String) return fx.SetText(value.text);
        const std::vector<std::string> list = platform::ValueCodec<std::vector<std::string>>::Read(value, context);
        if (!list.empty()) fx.SetText(list.front());
    };
    p.write = [](const platform::Persistent& object) -> std::optional<DeclValue> {
        const std::string text = dynamic_cast<const TiEffectFX&>(object).GetText();
        // Nothing is written for an empty chain, so the declaration stays free of a value that
        // only restates the default.
        if (text.empty()) return std::nullopt;
        // Wrapped as a one-element list, for example a single inversion filter is written as (
        // 'TiFXInvert:' ).
        return platform::ValueCodec<std::vector<std::string>>::Write({text});
    };
    return p;
}

}  // namespace

void RegisterEffectClasses(platform::ClassRegistry& registry) {
    using Bitmap = TiEffectBitmap;
    // The returned ClassInfo is kept so TiEffect's Bitmap property can describe its nested object
    // with it.
    platform::ClassInfo& bitmap = registry.Register<Bitmap>("TiEffectBitmap");
    bitmap
        .Add(PublishedEnum<Bitmap>("AlignHorz", &Bitmap::AlignHorz, &Bitmap::SetAlignHorz, ihLeft,
                                   {{"ihLeft", ihLeft}, {"ihCenter", ihCenter}, {"ihRight", ihRight}}))
        .Add(PublishedEnum<Bitmap>("AlignVert", &Bitmap::AlignVert, &Bitmap::SetAlignVert, ivTop,
                                   {{"ivTop", ivTop}, {"ivCenter", ivCenter}, {"ivBottom", ivBottom}}))
        .Add(Published<Bitmap>("RepeatHorz", &Bitmap::RepeatHorz, &Bitmap::SetRepeatHorz, false))
        .Add(Published<Bitmap>("RepeatVert", &Bitmap::RepeatVert, &Bitmap::SetRepeatVert, false))
        .Add(PublishedEnum<Bitmap>("Style", &Bitmap::Style, &Bitmap::SetStyle, ebs24BitsColor,
                                   {{"ebs24BitsColor", ebs24BitsColor},
                                    {"ebs8BitsCut", ebs8BitsCut},
                                    {"ebs8BitsGray", ebs8BitsGray},
                                    {"ebs8BitsWatermark", ebs8BitsWatermark},
                                    {"ebs24BitsTransparent", ebs24BitsTransparent},
                                    {"ebs8BitsMonochrome", ebs8BitsMonochrome}}))
        .Add(Published<Bitmap>("FileName", &Bitmap::FileName, &Bitmap::SetFileName, std::string()))
        .Add(Published<Bitmap>("CoordinateParent", &Bitmap::CoordinateParent, &Bitmap::SetCoordinateParent, false))
        .Add(PublishedColor<Bitmap>("Color", &Bitmap::Color, &Bitmap::SetColor, clWhite));

    using Mask = TiEffectMask;
    platform::ClassInfo& mask = registry.Register<Mask>("TiEffectMask");
    // Alpha defaults to 0, the opaque case.
    mask.Add(Published<Mask>("Alpha", &Mask::Alpha, &Mask::SetAlpha, uint8_t{0}))
        .Add(Published<Mask>("CoordinateParent", &Mask::CoordinateParent, &Mask::SetCoordinateParent, false))
        .Add(Published<Mask>("FileName", &Mask::FileName, &Mask::SetFileName, std::string()));

    // Only the custom FXData property; the filters themselves have no published properties.
    platform::ClassInfo& fx = registry.Register<TiEffectFX>("TiEffectFX");
    fx.Add(FXDataProperty());

    // Each PublishedObject takes only a getter and the nested class info, so a declaration sets
    // the sub-object's properties in place instead of replacing it.
    registry.Register<TiEffect>("TiEffect")
        .Add(platform::PublishedObject<TiEffect>("Bitmap", &TiEffect::Bitmap, bitmap))
        .Add(platform::PublishedObject<TiEffect>("FX", &TiEffect::FX, fx))
        .Add(platform::PublishedObject<TiEffect>("Mask", &TiEffect::Mask, mask))
        .Add(Published<TiEffect>("FillBackground", &TiEffect::FillBackground, &TiEffect::SetFillBackground, false))
        .Add(PublishedColor<TiEffect>("FillColor", &TiEffect::FillColor, &TiEffect::SetFillColor, clBlack));
}
