#pragma once
// The colour configurator of the presentation: nine channels of the house
// recoloured from a palette table, a hue wheel with a saturation/value
// triangle or a screen sampler; compositions of nine colours applied with
// one click, the user's own kept in the settings store between runs. A save
// writes only its own slot, and what a slot shows after it is what the
// settings file holds.
#include <array>
#include <string>
#include <vector>

#include "app/colour_tables.h"
#include "app/colour_wheel.h"
#include "pixel/color_conversions.h"
#include "platform/control.h"

class TiChrome;
class TiEffectButtonAbstract;
class TiEffectButtonPro;
class TiEffectGroup;
class TiEffectImage;
class TiEffectMap;
class TiGroup;
class TiLoader;
class TiPage;

// The settings key that holds the user's compositions.
inline constexpr const char* kSettingsKey = "\\Software\\Brenvik\\Tavolin\\Morwena";

class Configurator {
public:
    static constexpr int kCompositionCount = 14;
    static constexpr int kFirstUserComposition = 11;
    static constexpr int kNoComposition = -1;

    // Finds its controls among the components of scene (by their names).
    Configurator(platform::Component& scene, TiLoader* loader, std::string settings_key = kSettingsKey);

    // At start: the tables, the 35 palette buttons, the compositions.
    void SetUp();
    // When a project is shown: its own colours become composition 1.
    void LoadProjectColours(const ChannelColours& project);

    void ApplyColours();
    void UpdatePalette();
    void ShowWheelColour(HSVColor hsv);
    void SetFromWheel(HSVColor hsv);
    void SetFromColour(TColor colour);
    void ApplyComposition(int n);
    void ReleaseCompositionButtons();
    void PaintCompositionSwatches();
    // Reads the viewer's compositions; a settings file that cannot be read
    // is reported and counts as none.
    void LoadUserCompositions();
    // At the end: colours changed by hand and not saved go to the lowest
    // user slot that is free in the settings file as it stands then.
    void StoreUnsavedComposition();
    // The configurator's keys; true when the key was its own.
    bool KeyDown(int key, platform::ShiftState shift);

    // Handlers of the scene's controls.
    void kanal_click(platform::Component* sender);
    void kanal_change(platform::Component* sender);
    void paleta_button_click(platform::Component* sender);
    void paleta_przycisk_click(platform::Component* sender);
    void paleta_close_click(platform::Component* sender);
    void paleta_mapa_down(platform::MouseButton button, int x, int y);
    void paleta_mapa_move(int x, int y);
    void paleta_mapa_up(platform::MouseButton button);
    void paleta_probnik_down(platform::MouseButton button);
    void paleta_probnik_move();
    void paleta_probnik_up();
    void kompozycja_przycisk_down(platform::Component* sender);
    void kompozycja_zapisz_click(platform::Component* sender);

    // State, for the form and for tests.
    int SelectedChannel() const;  // 1..9, 0 for none
    int CurrentComposition() const { return current_composition_; }
    const ChannelColours& CurrentColours() const { return current_; }
    const ChannelColours& Composition(int n) const { return compositions_.at(static_cast<size_t>(n - 1)); }
    TColor PaletteColour(int channel, int position) const {
        return palette_.at(static_cast<size_t>(channel - 1)).at(static_cast<size_t>(position - 1));
    }
    HSVColor WheelColour() const { return wheel_colour_; }
    bool Sampling() const { return sampling_; }
    TiEffectButtonPro* PaletteButton(int n) const { return palette_buttons_.at(static_cast<size_t>(n - 1)); }

private:
    void ShowUserComposition(int t, const std::string& value);
    void ShowSavedComposition(int t, bool saved);
    template <class T>
    T* Find(const std::string& name) const;
    std::string ReadAsset(const std::string& name) const;
    void StoreComposition(int slot_composition);
    void SetPaletteVisible(bool table);

    platform::Component& scene_;
    TiLoader* loader_;
    std::string settings_key_;

    std::array<std::array<TColor, kPaletteSize>, kChannelCount> palette_{};
    std::array<ChannelColours, kCompositionCount> compositions_{};
    ChannelColours current_{};
    int current_composition_ = 1;
    HSVColor wheel_colour_ = 0;
    bool wheel_drag_ = false;
    bool triangle_drag_ = false;
    bool sampling_ = false;

    std::array<TiEffectButtonAbstract*, kChannelCount> channel_buttons_{};
    std::array<TiEffectImage*, kChannelCount> channel_swatches_{};
    std::array<TiEffectButtonAbstract*, kCompositionCount> composition_buttons_{};
    std::array<TiChrome*, kCompositionCount> composition_swatches_{};
    std::vector<TiChrome*> house_pictures_;
    std::vector<TiEffectButtonPro*> palette_buttons_;
    std::vector<TiEffectImage*> palette_squares_;
    TiEffectGroup* palette_group_ = nullptr;
    TiGroup* table_group_ = nullptr;
    TiGroup* selector_group_ = nullptr;
    TiEffectButtonAbstract* table_tab_ = nullptr;
    TiEffectButtonAbstract* sampler_ = nullptr;
    TiEffectImage* wheel_ = nullptr;
    TiEffectImage* triangle_ = nullptr;
    TiEffectImage* wheel_marker_ = nullptr;
    TiEffectImage* triangle_marker_ = nullptr;
    TiEffectImage* chosen_colour_ = nullptr;
    TiEffectMap* colour_map_ = nullptr;
};

// The channel words in channel order (1..9).
extern const std::array<const char*, kChannelCount> kChannelWords;
