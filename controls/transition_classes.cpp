/*
 * Publishes each transition setting by name, with a lambda that reads the field, a lambda that
 * writes it and a default, so declarations can read and set the fields of TiTransitionProperty.
 */
#include "controls/transition_classes.h"

#include "controls/transition.h"
#include "pixel/effect_classes.h"
#include "platform/published.h"

namespace {

using Property = TiTransitionProperty;

}  // namespace

// The defaults for Style, Direction, Size, Steps, Length and Fading equal the field initializers
// in the header, so keep the two in step when changing either.
void RegisterTransitionClasses(platform::ClassRegistry& registry) {
    // The enum tables give every value a name: all twelve styles and all four directions, each
    // mapping declared text such as tsCover to its enumerator. A value left out of a table would
    // have no name there.
    registry.Register<Property>("TiTransitionProperty")
        .Add(platform::PublishedEnum<Property>(
            "Style", [](const Property& p) { return p.Style; }, [](Property& p, TiTransitionStyle v) { p.Style = v; },
            tsNone,
            {{"tsNone", tsNone},
             {"tsPush", tsPush},
             {"tsEject", tsEject},
             {"tsHide", tsHide},
             {"tsCover", tsCover},
             {"tsCoverTwice", tsCoverTwice},
             {"tsLines", tsLines},
             {"tsAlpha", tsAlpha},
             {"tsColor", tsColor},
             {"tsTile", tsTile},
             {"tsTileSmooth", tsTileSmooth},
             {"tsRandom", tsRandom}}))
        .Add(platform::PublishedEnum<Property>(
            "Direction", [](const Property& p) { return p.Direction; },
            [](Property& p, TiDirection v) { p.Direction = v; }, idLeft,
            {{"idLeft", idLeft}, {"idTop", idTop}, {"idRight", idRight}, {"idBottom", idBottom}}))
        .Add(PublishedColor<Property>(
            "Color", [](const Property& p) { return p.Color; }, [](Property& p, TColor v) { p.Color = v; }, clBlack))
        .Add(platform::Published<Property>(
            "Size", [](const Property& p) { return p.Size; }, [](Property& p, int v) { p.Size = v; }, 10))
        .Add(platform::Published<Property>(
            "Steps", [](const Property& p) { return p.Steps; }, [](Property& p, int v) { p.Steps = v; }, 20))
        .Add(platform::Published<Property>(
            "Length", [](const Property& p) { return p.Length; }, [](Property& p, int v) { p.Length = v; }, 10))
        .Add(platform::Published<Property>(
            "Fading", [](const Property& p) { return p.Fading; }, [](Property& p, int v) { p.Fading = v; }, 3));
}
