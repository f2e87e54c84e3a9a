/*
 * A control with one 8-bit map per file name, loaded in name order; any pixel not 255 lies inside
 * that map's region. Mouse moves set the hovered index through MapAt, and a left press on a
 * hovered map presses it and fires OnPress. Paint draws every map as a watermark in the colour of
 * its state, and each state change invalidates the control.
 */
#include "effects/effect_map.h"

#include "pixel/bitmap.h"
#include "pixel/effect_bitmap.h"

namespace {

// The map value that lies outside every region.
constexpr uint8_t kOutside = 255;

}  // namespace

TiEffectMap::TiEffectMap(platform::Component* owner) : TiEffectControl(owner) {}

TiEffectMap::~TiEffectMap() = default;

void TiEffectMap::SetFilePressed(int index) {
    if (index == file_pressed_) return;
    file_pressed_ = index;
    Invalidate();
}

void TiEffectMap::SetFileHovered(int index) {
    if (index == file_hovered_) return;
    file_hovered_ = index;
    Invalidate();
}

void TiEffectMap::SetFileNames(const TiStrings& names) {
    file_names_ = names;
    // Reload, also for a control that keeps its maps (LoadCache): the new
    // names must show.
    if (!Loaded()) return;
    // maps_ is emptied first because LoadMaps appends; this keeps one entry per name at the same
    // index.
    maps_.clear();
    LoadMaps(FindLoader());
    Invalidate();
}

int TiEffectMap::MapAt(int x, int y) const {
    if (x <= 0 || y <= 0) return -1;
    for (size_t i = 0; i < maps_.size(); ++i) {
        const TiBitmap8* map = maps_[i].get();
        // Maps are tried in list order, so where regions overlap the lower index wins; an absent
        // map is skipped.
        if (map && x < map->Width() && y < map->Height() && map->GetPixel(x, y) != kOutside)
            return static_cast<int>(i);
    }
    return -1;
}

bool TiEffectMap::HitTest(int x, int y) { return TiEffectControl::HitTest(x, y) && MapAt(x, y) >= 0; }

void TiEffectMap::MouseMoved(const platform::MouseMessage& m) {
    TiEffectControl::MouseMoved(m);
    SetFileHovered(MapAt(m.x, m.y));
}

void TiEffectMap::MouseLeft() {
    SetFileHovered(-1);
    TiEffectControl::MouseLeft();
}

void TiEffectMap::MouseDownMessage(const platform::MouseMessage& m) {
    // Pressing the map that is already pressed fires no OnPress.
    if (m.button == platform::MouseButton::Left && file_hovered_ >= 0 && file_hovered_ != file_pressed_) {
        SetFilePressed(file_hovered_);
        if (OnPress) OnPress(this);
    }
    TiEffectControl::MouseDownMessage(m);
}

void TiEffectMap::Paint(TiBitmap24& target) {
    for (size_t i = 0; i < maps_.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool pressed = index == file_pressed_;
        const bool hovered = index == file_hovered_;
        TiMapState state = mvNormal;
        TColor color = color_;
        if (pressed && hovered) {
            state = mvPressedHovered;
            color = color_pressed_hovered_;
        } else if (pressed) {
            state = mvPressed;
            color = color_pressed_;
        } else if (hovered) {
            state = mvHovered;
            color = color_hovered_;
        }
        // A state whose bit is cleared in color_visible_ is not drawn. With [mvNormal, mvHovered],
        // a map that is pressed but not hovered is skipped.
        if (!(color_visible_ & state) || !maps_[i]) continue;
        target.DrawWatermark(*maps_[i], color, Left(), Top());
    }
}

void TiEffectMap::LoadMaps(TiLoader* loader) {
    for (const std::string& name : file_names_.Items()) maps_.push_back(LoadPictureOrNothing<TiBitmap8>(loader, name));
}

void TiEffectMap::Load(TiLoader* loader) {
    if (Loaded()) return;
    LoadMaps(loader);
    TiEffectControl::Load(loader);
}

void TiEffectMap::Unload() {
    if (!MayUnload()) return;
    TiEffectControl::Unload();
    maps_.clear();
}
