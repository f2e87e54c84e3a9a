/*
 * Registers the group transition class, which has no parent, and the effect group below TiGroup. A
 * group's three transitions are published as objects through lambdas that return the owned
 * holders, all using the one transition ClassInfo, so a declaration sets their properties through
 * the same entries. The transition defaults are Style igCover, Direction idLeft, State igEject,
 * Color clBlack, Alpha 0, Delay 0, Easing 0 and Steps 10.
 */
#include "effects/effect_group_classes.h"

#include "effects/effect_group.h"
#include "pixel/effect_classes.h"
#include "platform/exception.h"
#include "platform/published.h"

namespace {

using platform::NotStored;
using platform::Published;
using platform::PublishedEnum;
using platform::PublishedEvent;
using platform::PublishedObject;
using T = TiEffectGroupTransition;
using G = TiEffectGroup;

}  // namespace

void RegisterEffectGroupClasses(platform::ClassRegistry& registry) {
    // Step is never written: a run always starts from its beginning.
    platform::ClassInfo& transition = registry.Register<T>("TiEffectGroupTransition");
    // The transition class is registered before the group because the group's three object entries
    // need its ClassInfo.
    transition
        .Add(PublishedEnum<T>(
            "Style", &T::Style, &T::SetStyle, igCover,
            {{"igNone", igNone}, {"igCover", igCover}, {"igCoverInto", igCoverInto}, {"igStrobo", igStrobo}}))
        .Add(PublishedEnum<T>("Direction", &T::Direction, &T::SetDirection, idLeft,
                              {{"idLeft", idLeft}, {"idTop", idTop}, {"idRight", idRight}, {"idBottom", idBottom}}))
        .Add(PublishedEnum<T>("State", &T::State, &T::SetState, igEject, {{"igEject", igEject}, {"igHide", igHide}}))
        .Add(PublishedColor<T>("Color", &T::Color, &T::SetColor, clBlack))
        .Add(Published<T>("Alpha", &T::Alpha, &T::SetAlpha, uint8_t{0}))
        .Add(Published<T>("Delay", &T::Delay, &T::SetDelay, 0))
        .Add(Published<T>("Easing", &T::Easing, &T::SetEasing, 0))
        .Add(Published<T>("Steps", &T::Steps, &T::SetSteps, 10))
        .Add(NotStored(Published<T>("Step", &T::Step, &T::SetStep, 0)));

    // GroupEject defaults to true, matching group_eject_. OnPaint and OnPaintRect are published as
    // events even though they take a bitmap or a rectangle besides the group.
    registry.Register<G>("TiEffectGroup", &registry.Require("TiGroup"))
        .Add(PublishedEvent<G>("OnPaint", &G::OnPaint))
        .Add(PublishedEvent<G>("OnPaintRect", &G::OnPaintRect))
        .Add(Published<G>("GroupEject", &G::GroupEject, &G::SetGroupEject, true))
        .Add(PublishedObject<G>("Transition", [](G& g) { return &g.Transition(); }, transition))
        .Add(PublishedObject<G>("TransitionEject", [](G& g) { return &g.TransitionEject(); }, transition))
        .Add(PublishedObject<G>("TransitionHide", [](G& g) { return &g.TransitionHide(); }, transition))
        .Add(PublishedEvent<G>("OnTransitionEject", &G::OnTransitionEject))
        .Add(PublishedEvent<G>("OnTransitionHide", &G::OnTransitionHide));
}
