/*
 * Registers the mixer and sound classes with their published properties. DefaultEvents needs a
 * hand-built property because it is a set of events stored as bits.
 */
#include "menus_sound/mixer_classes.h"

#include <array>
#include <utility>

#include "controls/pages.h"
#include "menus_sound/mixer.h"
#include "platform/published.h"

namespace {

using platform::DeclValue;
using platform::Published;

// Each event's enum value is its bit index in TiSoundEvents.
constexpr std::array<std::pair<const char*, TiSoundEvent>, 3> kEventNames{{
    {"isButtonEnter", isButtonEnter},
    {"isButtonLeave", isButtonLeave},
    {"isButtonPress", isButtonPress},
}};

// DefaultEvents as a set of names: [isButtonEnter, isButtonPress].
platform::PropertyInfo DefaultEventsProperty() {
    platform::PropertyInfo p;
    p.name = "DefaultEvents";
    p.read = [](platform::Persistent& object, const DeclValue& value, platform::ReadContext& context) {
        // Anything but a set is rejected, and the message carries the value's written form.
        if (value.kind != DeclValue::Kind::Set) context.Fail("expected a set, not", platform::WriteValue(value));
        TiSoundEvents events = 0;
        for (const DeclValue& item : value.items) {
            const auto* found = std::find_if(kEventNames.begin(), kEventNames.end(),
                                             [&](const auto& named) { return item.text == named.first; });
            if (found == kEventNames.end()) context.Fail("unknown value", item.text);
            // For example, [isButtonEnter, isButtonPress] gives 1<<0 | 1<<2 = 5; a repeated name
            // sets the same bit again.
            events = static_cast<TiSoundEvents>(events | 1u << found->second);
        }
        dynamic_cast<TiMixerSound&>(object).SetDefaultEvents(events);
    };
    p.write = [](const platform::Persistent& object) -> std::optional<DeclValue> {
        const TiSoundEvents events = dynamic_cast<const TiMixerSound&>(object).DefaultEvents();
        // An empty set yields no value, so nothing is written for the default of 0.
        if (events == 0) return std::nullopt;
        DeclValue set;
        set.kind = DeclValue::Kind::Set;
        for (const auto& [name, event] : kEventNames) {
            // Names are written in enum order, whatever order they were read in.
            if (events & 1u << event) set.items.push_back(DeclValue::Identifier(name));
        }
        return set;
    };
    return p;
}

}  // namespace

void RegisterMixerClasses(platform::ClassRegistry& registry) {
    using M = TiMixerX;
    registry.Register<M>("TiMixerX")
        .Add(Published<M>("Enabled", &M::Enabled, &M::SetEnabled, false))
        .Add(platform::PublishedReference<M, TiPages>("Pages", &M::Pages, &M::SetPages));

    using S = TiMixerSound;
    // SoundLoaded read as true is held by SetSoundLoaded until LoadingEnded, so the file name, the
    // type and the mixer link are set before the load.
    registry.Register<S>("TiMixerSound")
        .Add(Published<S>("SoundLoaded", &S::SoundLoaded, &S::SetSoundLoaded, false))
        .Add(platform::PublishedEnum<S>("SoundType", &S::SoundType, &S::SetSoundType, isSample,
                                        {{"isSample", isSample}, {"isStream", isStream}}))
        .Add(Published<S>("FileName", &S::FileName, &S::SetFileName, std::string()))
        .Add(DefaultEventsProperty())
        .Add(Published<S>("Volume", &S::Volume, &S::SetVolume, 0))
        .Add(Published<S>("Loop", &S::Loop, &S::SetLoop, false));
}
