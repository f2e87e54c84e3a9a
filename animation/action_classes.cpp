/*
 * Describes the action classes and the action set to the class registry, so that their published
 * properties can be written out and read back by name. Each action class is registered under its
 * base. The position kind's X and Y therefore carry over to size and scroll, and every kind shares
 * ActionFor, Tweening, Easing, Time and Speed. Two properties need their own read and write code.
 * The target is stored as a component name and bound only once the reader resolves it. The set's
 * Data holds whole action declarations as text.
 */
#include "animation/action_classes.h"

#include "animation/action_controls.h"
#include "animation/action_set.h"
#include "platform/published.h"

namespace {

using platform::DeclValue;
using platform::PropertyInfo;
using platform::Published;

// The target by its component name, resolved once every component exists.
PropertyInfo ActionForProperty() {
    PropertyInfo p;
    p.name = "ActionFor";
    // A value that is not an identifier is reported through the context's Fail. The literal nil
    // clears the target at once. Any other name is handed to the context, whose callback later
    // calls SetActionFor, so a target the action does not accept is still ignored at that point.
    p.read = [](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        if (value.kind != DeclValue::Kind::Ident) context.Fail("expected a component name, not", WriteValue(value));
        auto* action = &dynamic_cast<TiAction&>(object);
        if (value.text == "nil") return action->SetActionFor(nullptr);
        context.AddReference(value.text, [action](platform::Component* target) { action->SetActionFor(target); });
    };
    p.write = [](const platform::Persistent& object) -> std::optional<DeclValue> {
        const auto* target = dynamic_cast<const platform::Component*>(dynamic_cast<const TiAction&>(object).ActionFor());
        // A target that is not a component, or no target at all, leaves the property out of the
        // stored form.
        if (!target) return std::nullopt;
        return DeclValue::Identifier(target->Name());
    };
    return p;
}

// The set is stored as a list holding one text, the joined action texts; a
// bare text is read as well. An empty set is not stored.
PropertyInfo DataProperty(const platform::ClassRegistry& registry) {
    PropertyInfo p;
    p.name = "Data";
    // The registry is captured by reference, so it has to outlive the class info that holds these
    // lambdas.
    p.read = [&registry](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        auto& set = dynamic_cast<TiActionSet&>(object);
        // A bare string is one joined text. Otherwise the value is decoded as a list of strings
        // and each entry is read in turn, every one appending its actions to the set.
        if (value.kind == DeclValue::Kind::String) return set.ReadDataText(value.text, context, registry);
        for (const std::string& text : platform::ValueCodec<std::vector<std::string>>::Read(value, context))
            set.ReadDataText(text, context, registry);
    };
    p.write = [&registry](const platform::Persistent& object) -> std::optional<DeclValue> {
        const auto& set = dynamic_cast<const TiActionSet&>(object);
        if (set.Count() == 0) return std::nullopt;
        return platform::ValueCodec<std::vector<std::string>>::Write({set.DataText(registry)});
    };
    return p;
}

}  // namespace

void RegisterActionClasses(platform::ClassRegistry& registry) {
    using A = TiAction;
    platform::ClassInfo& action = registry.Register<A>("TiAction");
    action.Add(ActionForProperty())
        .Add(platform::PublishedEnum<A>("Tweening", &A::Tweening, &A::SetTweening, TiTweeningStyle::tsNone,
                                        {{"tsNone", TiTweeningStyle::tsNone},
                                         {"tsTime", TiTweeningStyle::tsTime},
                                         {"tsSpeed", TiTweeningStyle::tsSpeed}}))
        .Add(Published<A>("Easing", &A::Easing, &A::SetEasing, 0.0))
        .Add(Published<A>("Time", &A::Time, &A::SetTime, 0u))
        .Add(Published<A>("Speed", &A::Speed, &A::SetSpeed, 0.0));

    using P = TiActionPosition;
    platform::ClassInfo& position = registry.Register<P>("TiActionPosition", &action);
    position.Add(Published<P>("X", &P::X, &P::SetX, 0)).Add(Published<P>("Y", &P::Y, &P::SetY, 0));
    registry.Register<TiActionSize>("TiActionSize", &position);
    registry.Register<TiActionScroll>("TiActionScroll", &position);

    using L = TiActionAlpha;
    registry.Register<L>("TiActionAlpha", &action).Add(Published<L>("Amount", &L::Amount, &L::SetAmount, 0));

    // The set is registered without a base class, so Data is its only published property.
    registry.Register<TiActionSet>("TiActionSet").Add(DataProperty(registry));
}
