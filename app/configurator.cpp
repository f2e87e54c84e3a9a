#include "app/configurator.h"

#include <optional>

#include "app/screen_sampler.h"
#include "effects/chrome.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_group.h"
#include "effects/effect_image.h"
#include "effects/effect_map.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/form.h"
#include "platform/report_error.h"
#include "platform/settings.h"
#include "resources/loader.h"
#include "resources/text_utils.h"

const std::array<const char*, kChannelCount> kChannelWords = {"blacha", "cokol",   "dach",   "drewno",  "komin",
                                                              "opaski", "posadzka", "sciany", "stolarka"};

namespace {

constexpr TColor kEmptySquare = 15331055;
constexpr int kProbeCursor = 1119;
constexpr int kPitch = 17;

HSVColor HsvOf(TColor colour) { return RGBToHSV(PackTriple(TripleFromColor(colour))); }
TColor ColourOf(HSVColor hsv) { return ColorFromTriple(PackTriple(HSVToRGB(hsv))); }

// The settings value of user composition t (11..14): slot t - 10.
std::string SlotName(int t) { return "Kompozycja_" + std::to_string(t - Configurator::kFirstUserComposition + 1); }

}  // namespace

Configurator::Configurator(platform::Component& scene, TiLoader* loader, std::string settings_key)
    : scene_(scene), loader_(loader), settings_key_(std::move(settings_key)) {
    for (int c = 0; c < kChannelCount; ++c) {
        channel_buttons_[c] = Find<TiEffectButtonAbstract>(std::string("kanal_") + kChannelWords[c]);
        channel_swatches_[c] = Find<TiEffectImage>(std::string("kolor_") + kChannelWords[c]);
    }
    for (int n = 1; n <= kCompositionCount; ++n) {
        composition_buttons_[n - 1] = Find<TiEffectButtonAbstract>("kompozycja_przycisk_" + std::to_string(n));
        composition_swatches_[n - 1] = Find<TiChrome>("kompozycja_chrome_" + std::to_string(n));
    }
    for (const char* name : {"widok_chrome", "widok_mini_chrome", "obrot_chrome"})
        house_pictures_.push_back(Find<TiChrome>(name));
    palette_group_ = Find<TiEffectGroup>("paleta_grupa");
    table_group_ = Find<TiGroup>("paleta_tablica_grupa");
    selector_group_ = Find<TiGroup>("paleta_selektor_grupa");
    table_tab_ = Find<TiEffectButtonAbstract>("paleta_button_tablica");
    sampler_ = Find<TiEffectButtonAbstract>("paleta_probnik");
    wheel_ = Find<TiEffectImage>("paleta_kolo");
    triangle_ = Find<TiEffectImage>("paleta_trojkat");
    wheel_marker_ = Find<TiEffectImage>("paleta_kolo_punkt");
    triangle_marker_ = Find<TiEffectImage>("paleta_trojkat_punkt");
    chosen_colour_ = Find<TiEffectImage>("paleta_kolor");
    colour_map_ = Find<TiEffectMap>("paleta_mapa");
    for (auto& row : palette_) row.fill(kNoColour);
}

template <class T>
T* Configurator::Find(const std::string& name) const {
    T* found = dynamic_cast<T*>(scene_.FindComponent(name));
    if (!found) throw platform::Exception("The scene has no " + name);
    return found;
}

std::string Configurator::ReadAsset(const std::string& name) const {
    if (!loader_) return {};
    TiLoader::Lease lease(*loader_, loader_->OpenStream(name));
    if (!lease) return {};
    std::string text(static_cast<size_t>(lease->Size()), '\0');
    lease->SetPosition(0);
    lease->ReadBuffer(text.data(), text.size());
    return text;
}

void Configurator::SetUp() {
    // The palette table: a line of colours per channel.
    try {
        const auto lines = ReadColourLines(ReadAsset("i\\layout\\paleta.i"), kChannelCount, kPaletteSize);
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t k = 0; k < lines[i].size(); ++k) palette_[i][k] = lines[i][k];
    } catch (const std::exception& error) {
        // A damaged table leaves the palette as far as it was read.
        platform::ReportSwallowed("the palette table 'i\\layout\\paleta.i' is not read", &error);
    }

    // The palette buttons, seven a row, each with a colour square on it.
    auto* page = dynamic_cast<platform::WinControl*>(table_group_->Parent());
    for (int n = 1; n <= kPaletteSize; ++n) {
        auto* button = new TiEffectButtonPro(&scene_);
        button->SetBounds((n - 1) % 7 * kPitch + table_group_->Left() + 7, (n - 1) / 7 * kPitch + table_group_->Top() + 21,
                          18, 18);
        button->SetParent(page);
        button->SetGroup(table_group_);
        button->Effect()->SetFillColor(clBlue);
        button->EffectHovered()->SetFillBackground(true);
        button->EffectHovered()->SetFillColor(10856874);
        for (TiEffect* pressed : {button->EffectPressed(), button->EffectPressedHovered()}) {
            pressed->SetFillBackground(true);
            pressed->SetFillColor(1379780);
        }
        button->SetTag(n);
        button->SetPressCategory("paleta_kolory");
        button->SetStyle(ebsRadioButton);
        button->OnMouseDown = [this](platform::Component* sender, platform::MouseButton, platform::ShiftState, int,
                                     int) { paleta_przycisk_click(sender); };
        palette_buttons_.push_back(button);

        auto* square = new TiEffectImage(&scene_);
        square->SetBounds(button->Left() + 1, button->Top() + 1, 16, 16);
        square->SetParent(page);
        square->SetGroup(table_group_);
        square->SetEnabled(false);
        square->Effect()->SetFillBackground(true);
        palette_squares_.push_back(square);
    }
    SetPaletteVisible(true);

    // Composition 1 is the project's; 2..10 are the ready-made table.
    compositions_[0].fill(0);
    try {
        const auto lines = ReadColourLines(ReadAsset("i\\layout\\kompozycje.i"), 9, kChannelCount);
        for (size_t k = 0; k < lines.size(); ++k)
            for (size_t c = 0; c < lines[k].size(); ++c) compositions_[k + 1][c] = lines[k][c];
    } catch (const std::exception& error) {
        // A damaged table leaves the ready-made compositions as they were.
        platform::ReportSwallowed("the composition table 'i\\layout\\kompozycje.i' is not read", &error);
    }
    current_composition_ = 1;
    composition_buttons_[0]->SetPressed(true);
    LoadUserCompositions();
    PaintCompositionSwatches();
}

void Configurator::SetPaletteVisible(bool table) {
    table_group_->SetVisible(table);
    selector_group_->SetVisible(!table);
    palette_group_->SetHeight(table ? table_group_->Height() : selector_group_->Height());
}

void Configurator::LoadProjectColours(const ChannelColours& project) {
    for (TiEffectButtonAbstract* button : channel_buttons_) button->SetPressed(false);
    compositions_[0] = project;
    if (current_composition_ == 1) {
        composition_buttons_[0]->SetPressed(true);
        current_ = compositions_[0];
    }
    PaintCompositionSwatches();
    ApplyColours();
    UpdatePalette();
}

void Configurator::ApplyColours() {
    for (int c = 0; c < kChannelCount; ++c) {
        channel_swatches_[c]->Effect()->SetFillColor(current_[c]);
        for (TiChrome* picture : house_pictures_) picture->SetChannelColor(c, current_[c]);
    }
    for (TiChrome* picture : house_pictures_) picture->Invalidate();
}

int Configurator::SelectedChannel() const {
    for (int c = 0; c < kChannelCount; ++c)
        if (channel_buttons_[c]->Pressed()) return c + 1;
    return 0;
}

void Configurator::UpdatePalette() {
    const int channel = SelectedChannel();
    if (channel == 0) {
        palette_group_->SetVisible(false);
        return;
    }
    palette_group_->SetVisible(true);
    ShowWheelColour(HsvOf(current_[channel - 1]));
    for (int k = 0; k < static_cast<int>(palette_buttons_.size()); ++k) {
        palette_buttons_[k]->SetEnabled(false);
        palette_buttons_[k]->SetPressed(false);
        palette_squares_[k]->Effect()->SetFillColor(kEmptySquare);
    }
    for (int k = 0; k < static_cast<int>(palette_buttons_.size()); ++k) {
        const TColor colour = palette_[channel - 1][k];
        if (colour == kNoColour) continue;
        palette_buttons_[k]->SetEnabled(true);
        palette_squares_[k]->Effect()->SetFillColor(colour);
        if (colour == current_[channel - 1]) palette_buttons_[k]->SetPressed(true);
    }
}

void Configurator::ShowWheelColour(HSVColor hsv) {
    const MarkerPlace ring = RingMarker(hsv, wheel_->Left(), wheel_->Top(), wheel_->Width(), wheel_->Height(),
                                        wheel_marker_->Width(), wheel_marker_->Height());
    wheel_marker_->SetBounds(ring.left, ring.top, wheel_marker_->Width(), wheel_marker_->Height());
    const MarkerPlace tri = TriangleMarker(hsv, wheel_->Left(), wheel_->Top(), triangle_marker_->Width(),
                                           triangle_marker_->Height());
    triangle_marker_->SetBounds(tri.left, tri.top, triangle_marker_->Width(), triangle_marker_->Height());
    triangle_->Effect()->Bitmap()->SetColor(ColourOf(PackHSV(HueOf(hsv), 100, 100)));
    wheel_colour_ = hsv;
    chosen_colour_->Effect()->SetFillColor(ColourOf(hsv));
}

void Configurator::SetFromWheel(HSVColor hsv) {
    ShowWheelColour(hsv);
    const int channel = SelectedChannel();
    if (channel == 0) return;
    current_[channel - 1] = ColourOf(hsv);
    ReleaseCompositionButtons();
    ApplyColours();
}

void Configurator::SetFromColour(TColor colour) {
    ShowWheelColour(HsvOf(colour));
    const int channel = SelectedChannel();
    if (channel == 0) return;
    current_[channel - 1] = colour;
    ReleaseCompositionButtons();
    ApplyColours();
}

void Configurator::ApplyComposition(int n) {
    current_composition_ = n;
    current_ = compositions_[n - 1];
    ApplyColours();
    UpdatePalette();
}

void Configurator::ReleaseCompositionButtons() {
    for (TiEffectButtonAbstract* button : composition_buttons_) button->SetPressed(false);
    current_composition_ = kNoComposition;
}

void Configurator::PaintCompositionSwatches() {
    for (int n = 0; n < kCompositionCount; ++n)
        for (int c = 0; c < kChannelCount; ++c) composition_swatches_[n]->SetChannelColor(c, compositions_[n][c]);
}

void Configurator::LoadUserCompositions() {
    try {
        const platform::SettingsKey key(settings_key_, false);
        for (int t = kFirstUserComposition; t <= kCompositionCount; ++t) ShowUserComposition(t, key.ReadString(SlotName(t)));
    } catch (const std::exception& error) {
        // A settings file that cannot be read holds no compositions for
        // this run; the presentation goes on (writes fail the same way, so
        // the file is never replaced unread).
        platform::Application::Current()->ShowException(error);
    }
}

void Configurator::ShowUserComposition(int t, const std::string& value) {
    // A short value fills the first channels; the others are black.
    ChannelColours& colours = compositions_[t - 1];
    colours.fill(0);
    if (!value.empty()) {
        const auto lines = ReadColourLines(value, 1, kChannelCount);
        for (size_t c = 0; c < lines.front().size(); ++c) colours[c] = lines.front()[c];
    }
    composition_buttons_[t - 1]->SetEnabled(!value.empty());
    composition_swatches_[t - 1]->SetVisible(!value.empty());
}

void Configurator::StoreComposition(int t) {
    bool saved = false;
    try {
        platform::SettingsKey(settings_key_, false).WriteString(SlotName(t), FormatComposition(current_));
        saved = true;
    } catch (const std::exception& error) {
        platform::Application::Current()->ShowException(error);
    }
    ShowSavedComposition(t, saved);
}

void Configurator::ShowSavedComposition(int t, bool saved) {
    // The slot shows what the file holds, whether the save went through or not.
    try {
        ShowUserComposition(t, platform::SettingsKey(settings_key_, false).ReadString(SlotName(t)));
    } catch (const std::exception& error) {
        // Nothing of an unreadable file is shown. When the save failed, its
        // report has already told why (the same file could not be read).
        ShowUserComposition(t, {});
        if (saved) platform::Application::Current()->ShowException(error);
    }
    // Colours that were not saved stay hand-made, so the end of the run
    // still keeps them.
    ReleaseCompositionButtons();
    if (saved) {
        current_composition_ = t;
        composition_buttons_[t - 1]->SetPressed(true);
    }
    PaintCompositionSwatches();
    ApplyColours();
}

void Configurator::StoreUnsavedComposition() {
    if (current_composition_ != kNoComposition) return;
    std::vector<std::string> slots;
    for (int t = kFirstUserComposition; t <= kCompositionCount; ++t) slots.push_back(SlotName(t));
    std::optional<size_t> slot;
    try {
        // The free slot is chosen from the file, not from this run's view of
        // it: another copy of the program may have saved one since.
        slot = platform::SettingsKey(settings_key_, false).WriteFirstFree(slots, FormatComposition(current_));
    } catch (const std::exception& error) {
        platform::Application::Current()->ShowException(error);
        return;
    }
    // With every slot in use the hand-made colours are lost.
    if (slot) ShowSavedComposition(kFirstUserComposition + static_cast<int>(*slot), true);
}

void Configurator::kompozycja_zapisz_click(platform::Component* sender) {
    const int slot = sender ? sender->Tag() : 0;
    if (slot >= kFirstUserComposition && slot <= kCompositionCount) StoreComposition(slot);
}

void Configurator::kompozycja_przycisk_down(platform::Component*) {
    for (int n = 1; n <= kCompositionCount; ++n)
        if (composition_buttons_[n - 1]->Pressed()) ApplyComposition(n);
}

void Configurator::kanal_click(platform::Component* sender) {
    for (TiEffectButtonAbstract* button : channel_buttons_)
        if (button != sender) button->SetPressed(false);
    UpdatePalette();
}

void Configurator::kanal_change(platform::Component* sender) {
    const auto* picture = dynamic_cast<TiChrome*>(sender);
    if (!picture) return;
    const int c = picture->SelectChannel();
    if (c < 0 || c >= kChannelCount) return;
    channel_buttons_[c]->SetPressed(true);
    kanal_click(channel_buttons_[c]);
}

void Configurator::paleta_button_click(platform::Component*) { SetPaletteVisible(table_tab_->Pressed()); }

void Configurator::paleta_przycisk_click(platform::Component* sender) {
    const int channel = SelectedChannel();
    if (channel == 0) return;
    const int position = sender ? sender->Tag() : 0;
    if (position >= 1 && position <= kPaletteSize) SetFromColour(palette_[channel - 1][position - 1]);
}

void Configurator::paleta_close_click(platform::Component*) {
    for (TiEffectButtonAbstract* button : channel_buttons_) button->SetPressed(false);
    UpdatePalette();
}

void Configurator::paleta_mapa_down(platform::MouseButton button, int x, int y) {
    if (button != platform::MouseButton::Left) return;
    const int map = colour_map_->FileHovered();
    if (map == 0) wheel_drag_ = true;
    if (map == 1) triangle_drag_ = true;
    paleta_mapa_move(x, y);
}

void Configurator::paleta_mapa_move(int x, int y) {
    if (wheel_drag_) {
        const int hue = HueAt(x, y, colour_map_->Width(), colour_map_->Height());
        SetFromWheel(PackHSV(hue, static_cast<uint8_t>(SaturationOf(wheel_colour_)),
                             static_cast<uint8_t>(ValueOf(wheel_colour_))));
    }
    if (triangle_drag_) SetFromWheel(TriangleColourAt(x, y, HueOf(wheel_colour_)));
}

void Configurator::paleta_mapa_up(platform::MouseButton button) {
    if (button != platform::MouseButton::Left) return;
    wheel_drag_ = false;
    triangle_drag_ = false;
}

void Configurator::paleta_probnik_down(platform::MouseButton button) {
    if (button != platform::MouseButton::Left || sampling_) return;
    sampling_ = true;
    platform::SetScreenCursor(kProbeCursor);
}

void Configurator::paleta_probnik_move() {
    if (!sampling_) return;
    // Where nothing can be read the channel keeps its colour.
    if (const platform::Form* form = sampler_->ParentForm()) {
        if (const std::optional<TColor> colour = ColourUnderPointer(*form)) SetFromColour(*colour);
    }
}

void Configurator::paleta_probnik_up() {
    if (!sampling_) return;
    sampling_ = false;
    platform::SetScreenCursor(0);
    sampler_->SetPressed(false);
}

bool Configurator::KeyDown(int, platform::ShiftState) { return false; }
