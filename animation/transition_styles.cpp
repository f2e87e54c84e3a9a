/*
 * Builds the transition object described by a TiTransitionProperty and registers that builder
 * through SetTransitionMaker. tsRandom is resolved to a concrete style and direction first. Then
 * the class for the style is created and given only the property fields that class uses. Steps is
 * applied last, for every style. A style with no case here gets a plain TiTransition.
 */
#include "animation/transition_styles.h"

#include <utility>

#include "animation/random.h"
#include "animation/transition_alpha.h"
#include "animation/transition_color.h"
#include "animation/transition_cover.h"
#include "animation/transition_cover_twice.h"
#include "animation/transition_eject.h"
#include "animation/transition_hide.h"
#include "animation/transition_lines.h"
#include "animation/transition_push.h"
#include "animation/transition_tile.h"
#include "animation/transition_tile_smooth.h"

namespace {

// Serves the styles whose only setting beyond Steps is Direction.
template <class T>
std::unique_ptr<TiTransition> Directed(TiDirection direction) {
    auto transition = std::make_unique<T>();
    transition->Direction = direction;
    return transition;
}

// tsRandom draws the style first, then the direction, from the process-wide
// source. The direction drawn goes to the directional styles; the tile wave
// always takes the property's own Direction.
std::unique_ptr<TiTransition> MakeStyledTransition(const TiTransitionProperty& property) {
    TiTransitionStyle style = property.Style;
    TiDirection direction = property.Direction;
    if (style == tsRandom) {
        style = static_cast<TiTransitionStyle>(Random(7) + 1);  // tsPush .. tsAlpha
        direction = static_cast<TiDirection>(Random(4));
    }
    std::unique_ptr<TiTransition> transition;
    switch (style) {
        case tsPush: transition = Directed<TiTransitionPush>(direction); break;
        case tsEject: transition = Directed<TiTransitionEject>(direction); break;
        case tsHide: transition = Directed<TiTransitionHide>(direction); break;
        case tsLines: {
            auto lines = std::make_unique<TiTransitionLines>();
            lines->Direction = direction;
            // The same Size value counts strips in the window form and is the strip pitch in
            // pixels in the bitmap form.
            lines->Size = property.Size;
            transition = std::move(lines);
            break;
        }
        case tsCover: {
            auto cover = std::make_unique<TiTransitionCover>();
            cover->Direction = direction;
            cover->Size = property.Size;
            cover->Color = property.Color;
            transition = std::move(cover);
            break;
        }
        case tsCoverTwice: {
            auto cover = std::make_unique<TiTransitionCoverTwice>();
            cover->Direction = direction;
            cover->Size = property.Size;
            cover->Color = property.Color;
            transition = std::move(cover);
            break;
        }
        // Alpha takes no property fields except Steps; Direction, Size and Color are ignored.
        case tsAlpha: transition = std::make_unique<TiTransitionAlpha>(); break;
        case tsColor: {
            auto color = std::make_unique<TiTransitionColor>();
            // Color inherits the alpha behaviour, so only the fade colour needs copying.
            color->Color = property.Color;
            transition = std::move(color);
            break;
        }
        case tsTile: {
            auto tile = std::make_unique<TiTransitionTile>();
            tile->Size = property.Size;
            transition = std::move(tile);
            break;
        }
        case tsTileSmooth: {
            auto tile = std::make_unique<TiTransitionTileSmooth>();
            tile->Size = property.Size;
            tile->Length = property.Length;
            tile->Fading = property.Fading;
            tile->Direction = property.Direction;
            transition = std::move(tile);
            break;
        }
        // Any other style, tsRandom never among them after the draw above, still yields an object
        // that SetSteps can act on.
        default: transition = std::make_unique<TiTransition>(); break;
    }
    // Runs after construction, so property.Steps replaces the 15 that the alpha, colour and lines
    // constructors set.
    transition->SetSteps(property.Steps);
    return transition;
}

}  // namespace

// MakeStyledTransition sits in an anonymous namespace, so this registration is the only way code
// outside this file reaches these styles.
void InstallTransitionStyles() { SetTransitionMaker(&MakeStyledTransition); }
