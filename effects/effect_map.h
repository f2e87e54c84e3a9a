#pragma once
// TiEffectMap: 8-bit hit maps as mouse regions. A map value of 255 is
// outside, any other value inside; drawn, the value is the transparency of
// the map's silhouette colour, which follows the map's state (normal,
// hovered, pressed, pressed and hovered). It reports the map under the
// pointer and the map pressed last.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/effect_control.h"
#include "platform/color.h"
#include "resources/strings.h"

class TiBitmap8;

enum TiMapState : uint8_t { mvNormal = 1, mvHovered = 2, mvPressed = 4, mvPressedHovered = 8 };
// A set of map states, one bit each.
using TiMapStates = uint8_t;
constexpr TiMapStates kAllMapStates = mvNormal | mvHovered | mvPressed | mvPressedHovered;

class TiEffectMap : public TiEffectControl {
public:
    explicit TiEffectMap(platform::Component* owner = nullptr);
    ~TiEffectMap() override;

    // A new map was pressed.
    platform::NotifyEvent OnPress;

    int FilePressed() const { return file_pressed_; }
    void SetFilePressed(int index);
    int FileHovered() const { return file_hovered_; }
    void SetFileHovered(int index);
    const TiStrings& FileNames() const { return file_names_; }
    // Copies the list; a loaded control loads the new maps at once.
    void SetFileNames(const TiStrings& names);
    // The silhouette colours take effect at the next painting.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    TColor ColorPressed() const { return color_pressed_; }
    void SetColorPressed(TColor color) { color_pressed_ = color; }
    TColor ColorHovered() const { return color_hovered_; }
    void SetColorHovered(TColor color) { color_hovered_ = color; }
    TColor ColorPressedHovered() const { return color_pressed_hovered_; }
    void SetColorPressedHovered(TColor color) { color_pressed_hovered_ = color; }
    TiMapStates ColorVisible() const { return color_visible_; }
    void SetColorVisible(TiMapStates states) { color_visible_ = states; }

    // Loaded maps, one entry per file name; nullptr for an absent map.
    int MapCount() const { return static_cast<int>(maps_.size()); }
    const TiBitmap8* Map(int index) const { return maps_.at(static_cast<size_t>(index)).get(); }
    // The first map whose region holds (x, y), in control coordinates; -1
    // for none. Column 0 and row 0 belong to no region.
    int MapAt(int x, int y) const;

    bool HitTest(int x, int y) override;
    void MouseMoved(const platform::MouseMessage& m) override;
    void MouseLeft() override;
    void MouseDownMessage(const platform::MouseMessage& m) override;
    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;

private:
    void LoadMaps(TiLoader* loader);

    std::vector<std::unique_ptr<TiBitmap8>> maps_;
    TiStrings file_names_;
    int file_pressed_ = -1;
    int file_hovered_ = -1;
    TColor color_ = clWhite;
    TColor color_pressed_ = clWhite;
    TColor color_hovered_ = clWhite;
    TColor color_pressed_hovered_ = clWhite;
    TiMapStates color_visible_ = kAllMapStates;
};
