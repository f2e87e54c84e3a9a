#pragma once
// The colour configurator of the presentation: nine channels of the house
// recoloured from a palette table, a hue wheel with a saturation/value
// triangle or a screen sampler; compositions of nine colours applied with
// one click, the user's own kept in the settings store between runs. A save
// writes only its own slot, and what a slot shows after it is what the
// settings file holds. Every change of colours is a step that can be undone
// and redone (a save with its slot in the file); the colour panel names the
// element it edits with its colour code and nearest RAL colour.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/colour_tables.h"
#include "app/colour_wheel.h"
#include "app/undo_history.h"
#include "pixel/color_conversions.h"
#include "platform/control.h"

class TiChrome;
class TiEffectButtonAbstract;
class TiEffectButtonPro;
class TiEffectGroup;
class TiEffectImage;
class TiEffectMap;
class TiEffectText;
class TiGroup;
class TiLoader;
class TiPage;

// The settings key that holds the user's compositions.
inline constexpr const char* kSettingsKey = "\\Software\\Brenvik\\Tavolin\\Morwena";
// The settings value that keeps hand-made colours no slot had room for.
inline constexpr const char* kLastColoursValue = "Ostatnie";

// What undo and redo put back: the colours, the pressed composition and the
// four user slots as the settings file holds them ("" for a free slot).
struct ColourState {
    ChannelColours colours{};
    int composition = 0;
    std::array<std::string, 4> slots;
    bool operator==(const ColourState&) const = default;
};

class Configurator {
public:
    static constexpr int kCompositionCount = 14;
    static constexpr int kFirstUserComposition = 11;
    static constexpr int kNoComposition = -1;
    static constexpr size_t kUndoSteps = 200;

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
    // user slot that is free in the settings file as it stands then; with
    // every slot in use, to the value kLastColoursValue, which the next
    // start begins with.
    void StoreUnsavedComposition();
    // The configurator's keys, true when the key was its own: Ctrl+Z undo,
    // Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+C the colours to the clipboard,
    // Escape during a sampler drag cancels it.
    bool KeyDown(int key, platform::ShiftState shift);

    // A step back or forward; false when there is none (or a drag is on).
    bool Undo();
    bool Redo();
    // The nine elements with their colours and nearest RAL colours, a line
    // each, in the order of the element list.
    std::string ColoursText() const;
    // Saves the current colours into the first free user slot, else the
    // first slot (the "+" beside the user's compositions).
    void SaveToFreeSlot();
    // Ends a sampler drag and puts back the colours from before it.
    void CancelSampling();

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
    const UndoHistory<ColourState>& History() const { return history_; }
    // The line the colour panel shows: element, colour code and RAL colour.
    std::string PanelText() const;
    // The element list row the house marks (channel 0..8), -1 for none.
    int MarkedRow() const { return marked_row_; }
    TiEffectButtonPro* PaletteButton(int n) const { return palette_buttons_.at(static_cast<size_t>(n - 1)); }

private:
    ColourState Snapshot() const;
    void Restore(const ColourState& state);
    void RestoreSlot(int t, const std::string& value);
    // A change the viewer makes between BeginStep and EndStep is one step.
    void BeginStep();
    bool DragInProgress() const;
    void EndStep();
    void LoadLastColours();
    void ForgetLastColours();
    void ShowPanelText();
    void KeepPaletteInPage();
    void SetUpHints();
    void HouseHovered(TiChrome* picture);
    void MarkRow(int channel);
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
    UndoHistory<ColourState> history_{kUndoSteps};
    std::optional<ColourState> step_start_;
    int marked_row_ = -1;
    // The kLastColoursValue the start found, until the viewer leaves it.
    std::string last_colours_;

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
    TiEffectText* panel_text_ = nullptr;
    TiEffectText* hint_ = nullptr;
    TiEffectImage* row_mark_ = nullptr;
    TiEffectButtonAbstract* add_button_ = nullptr;
};

// The channel words in channel order (1..9).
extern const std::array<const char*, kChannelCount> kChannelWords;
