#pragma once
// Colour values of declarations: a number, or the name of a standard or
// system colour (clWhite, clBtnFace, ...). Written back by name when the
// colour has one.
#include <functional>
#include <optional>
#include <string>

#include "platform/color.h"
#include "platform/published.h"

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
