#pragma once
// The effect classes in the class registry, with their published properties
// and defaults, so that a declaration can set for example
//   Effect.Bitmap.FileName = 'i\layout\a.png'
//   Effect.Mask.Alpha = 128
//   Effect.FX.FXData = ( 'TiFXInvert:' )
// An owner publishes its effect with PublishedObject and the class info
// registered here under "TiEffect" (or "TiEffectBitmap" for a lone picture).
#include <functional>
#include <optional>
#include <string>

#include "pixel/color.h"
#include "platform/class_registry.h"
#include "platform/published.h"

// Registers TiEffectBitmap, TiEffectMask, TiEffectFX and TiEffect.
void RegisterEffectClasses(platform::ClassRegistry& registry);

// Colour values of declarations: a number, or the name of a standard or
// system colour (clWhite, clBtnFace, ...). Written back by name when the
// colour has one.
TColor ReadColorValue(const platform::DeclValue& value, platform::ReadContext& context);
platform::DeclValue WriteColorValue(TColor color);

template <class C, class Get, class Set>
platform::PropertyInfo PublishedColor(std::string name, Get get, Set set, TColor default_value) {
    platform::PropertyInfo p;
    p.name = std::move(name);
    p.read = [set](platform::Persistent& object, const platform::DeclValue& value, platform::ReadContext& context) {
        std::invoke(set, dynamic_cast<C&>(object), ReadColorValue(value, context));
    };
    p.write = [get, default_value](const platform::Persistent& object) -> std::optional<platform::DeclValue> {
        const TColor value = std::invoke(get, dynamic_cast<const C&>(object));
        if (value == default_value) return std::nullopt;
        return WriteColorValue(value);
    };
    return p;
}
