/*
 * Adds the map, slide show and ruler classes to the class registry, each with its published
 * properties and events. Parent classes and the transition class are looked up with Require, and
 * the font class comes from RegisterFontClass. ColorVisible has its own reader and writer, which
 * turn the state bits into a set of names and back.
 */
#include "effects/effect_map_classes.h"

#include <utility>
#include <vector>

#include "effects/effect_map.h"
#include "effects/effect_ruler.h"
#include "effects/effect_slide_show.h"
#include "pixel/effect_classes.h"
#include "platform/exception.h"
#include "platform/font_classes.h"
#include "platform/published.h"
#include "resources/published_strings.h"

namespace {

using platform::DeclValue;
using platform::PropertyInfo;
using platform::NotStored;
using platform::Published;
using platform::PublishedEvent;
using platform::PublishedObject;

// The order of this table is the order in which a written set lists its names.
const std::vector<std::pair<std::string, TiMapState>> kMapStateNames = {
    {"mvNormal", mvNormal}, {"mvHovered", mvHovered}, {"mvPressed", mvPressed}, {"mvPressedHovered", mvPressedHovered}};

// ColorVisible as a set of state names: [mvNormal, mvHovered].
PropertyInfo ColorVisibleProperty() {
    PropertyInfo p;
    p.name = "ColorVisible";
    p.read = [](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        // Anything but a set, such as a single name, is reported through context.Fail.
        if (value.kind != DeclValue::Kind::Set) context.Fail("expected a set of map states, not", WriteValue(value));
        TiMapStates states = 0;
        for (const DeclValue& item : value.items) {
            bool known = false;
            for (const auto& [name, bit] : kMapStateNames) {
                // Only identifiers match, and each item must name one of the four states. An empty
                // set gives 0, so no state is drawn.
                if (item.kind == DeclValue::Kind::Ident && item.text == name) {
                    states |= bit;
                    known = true;
                }
            }
            if (!known) context.Fail("unknown map state", WriteValue(item));
        }
        dynamic_cast<TiEffectMap&>(object).SetColorVisible(states);
    };
    p.write = [](const platform::Persistent& object) -> std::optional<DeclValue> {
        const TiMapStates states = dynamic_cast<const TiEffectMap&>(object).ColorVisible();
        // The default of all four states is not written; any other value is, the empty set
        // included. For example, states 5 is written as [mvNormal, mvPressed].
        if (states == kAllMapStates) return std::nullopt;
        DeclValue set;
        set.kind = DeclValue::Kind::Set;
        for (const auto& [name, bit] : kMapStateNames) {
            if (states & bit) set.items.push_back(DeclValue::Identifier(name));
        }
        return set;
    };
    return p;
}

}  // namespace

void RegisterEffectMapClasses(platform::ClassRegistry& registry) {
    const platform::ClassInfo& effect_control = registry.Require("TiEffectControl");

    using M = TiEffectMap;
    registry.Register<M>("TiEffectMap", &effect_control)
        .Add(NotStored(Published<M>("FilePressed", &M::FilePressed, &M::SetFilePressed, -1)))
        .Add(NotStored(Published<M>("FileHovered", &M::FileHovered, &M::SetFileHovered, -1)))
        .Add(PublishedStrings<M>("FileNames", &M::FileNames, &M::SetFileNames))
        .Add(PublishedColor<M>("Color", &M::Color, &M::SetColor, clWhite))
        .Add(PublishedColor<M>("ColorPressed", &M::ColorPressed, &M::SetColorPressed, clWhite))
        .Add(PublishedColor<M>("ColorHovered", &M::ColorHovered, &M::SetColorHovered, clWhite))
        .Add(PublishedColor<M>("ColorPressedHovered", &M::ColorPressedHovered, &M::SetColorPressedHovered, clWhite))
        .Add(ColorVisibleProperty())
        .Add(PublishedEvent<M>("OnPress", &M::OnPress));

    using S = TiEffectSlideShow;
    const platform::ClassInfo& transition = registry.Require("TiTransitionProperty");
    // The two transitions are published as objects reached through their accessors and described
    // by the TiTransitionProperty class.
    registry.Register<S>("TiEffectSlideShow", &effect_control)
        .Add(PublishedStrings<S>("FileNames", &S::FileNames, &S::SetFileNames))
        .Add(Published<S>("FileActive", &S::FileActive, &S::SetFileActive, uint16_t{0}))
        .Add(PublishedObject<S>("TransitionNext", [](S& s) { return &s.TransitionNext(); }, transition))
        .Add(PublishedObject<S>("TransitionPrev", [](S& s) { return &s.TransitionPrev(); }, transition))
        .Add(Published<S>("ShowAuto", &S::ShowAuto, &S::SetShowAuto, false))
        .Add(Published<S>("ShowInterval", &S::ShowInterval, &S::SetShowInterval, 1000u))
        .Add(Published<S>("LoadAll", &S::LoadAll, &S::SetLoadAll, false))
        .Add(PublishedEvent<S>("AfterBitmapChange", &S::AfterBitmapChange))
        .Add(PublishedEvent<S>("AfterActiveChange", &S::AfterActiveChange));

    using R = TiEffectRuler;
    // The ruler derives from TiControl, not TiEffectControl, and its font property uses the class
    // that RegisterFontClass returns.
    registry.Register<R>("TiEffectRuler", &registry.Require("TiControl"))
        .Add(PublishedObject<R>("Font", [](R& r) { return r.Font(); }, platform::RegisterFontClass(registry)))
        .Add(PublishedColor<R>("Color", &R::Color, &R::SetColor, clWindow))
        .Add(Published<R>("Scale", &R::Scale, &R::SetScale, 1.0))
        .Add(Published<R>("Border", &R::Border, &R::SetBorder, false))
        .Add(PublishedColor<R>("BorderColor", &R::BorderColor, &R::SetBorderColor, clBlack));
}
