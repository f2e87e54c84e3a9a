/*
 * Drives the configurator panel and keeps current_, one colour per channel, in step with the
 * swatches, the house pictures, the wheel markers and the panel text. Colours come from
 * compositions, palette buttons, wheel or triangle drags and the screen sampler. Composition 1 is
 * the project's, and the slots from kFirstUserComposition on live in the settings store. Each
 * undoable change runs between BeginStep and EndStep. These snapshot the colours, the pressed
 * composition and the slots, and record the pair in history_. Restore puts a snapshot back and
 * rewrites any changed slots. SetUp fills the palette buttons and tables that the handlers then
 * read.
 */
#include "app/configurator.h"

#include <optional>

#include "app/element_texts.h"
#include "app/ral_classic.h"
#include "app/screen_sampler.h"
#include "effects/chrome.h"
#include "effects/effect_button_pro.h"
#include "effects/effect_group.h"
#include "effects/effect_image.h"
#include "effects/effect_map.h"
#include "effects/effect_text.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/form.h"
#include "platform/report_error.h"
#include "platform/settings.h"
#include "resources/loader.h"
#include "resources/text_utils.h"

// Channel index c fixes the order everywhere: it names the scene controls "kanal_" and "kolor_"
// plus word c, and it indexes current_, the palette_ rows and each composition.
const std::array<const char*, kChannelCount> kChannelWords = {"blacha", "cokol",   "dach",   "drewno",  "komin",
                                                              "opaski", "posadzka", "sciany", "stolarka"};

namespace {

constexpr TColor kEmptySquare = 15331055;
constexpr int kProbeCursor = 1119;
// The palette buttons are 18 pixels wide but only 17 apart, so neighbouring buttons overlap by one
// pixel.
constexpr int kPitch = 17;
// How far the colour panel's text rises over the bottom of the panel picture.
constexpr int kPanelTextOverlap = 3;
constexpr const char* kAddHint = "DODAJ — zapisz bieżące kolory w pierwszym wolnym miejscu";  // UTF-8

// Converts between TColor and HSV by way of packed RGB triples.
HSVColor HsvOf(TColor colour) { return RGBToHSV(PackTriple(TripleFromColor(colour))); }
TColor ColourOf(HSVColor hsv) { return ColorFromTriple(PackTriple(HSVToRGB(hsv))); }

// The settings value of user composition t (11..14): slot t - 10.
std::string SlotName(int t) { return "Kompozycja_" + std::to_string(t - Configurator::kFirstUserComposition + 1); }

}  // namespace

Configurator::Configurator(platform::Component& scene, TiLoader* loader, std::string settings_key)
    : scene_(scene), loader_(loader), settings_key_(std::move(settings_key)) {
    // Find throws whenever a name is missing or has the wrong type, so every pointer set in this
    // constructor is non-null once it returns.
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
    panel_text_ = Find<TiEffectText>("paleta_info");
    hint_ = Find<TiEffectText>("hint_projekty");
    row_mark_ = Find<TiEffectImage>("kanal_wskaznik");
    add_button_ = Find<TiEffectButtonAbstract>("kompozycja_dodaj");
    // Every palette position starts empty, and only what SetUp reads replaces kNoColour.
    for (auto& row : palette_) row.fill(kNoColour);
}

template <class T>
T* Configurator::Find(const std::string& name) const {
    // dynamic_cast also turns a component of the wrong type into null, which is reported the same
    // way as a missing one.
    T* found = dynamic_cast<T*>(scene_.FindComponent(name));
    if (!found) throw platform::Exception("The scene has no " + name);
    return found;
}

std::string Configurator::ReadAsset(const std::string& name) const {
    if (!loader_) return {};
    TiLoader::Lease lease(*loader_, loader_->OpenStream(name));
    // A stream that does not open gives empty text, which ReadColourLines turns into no lines.
    if (!lease) return {};
    std::string text(static_cast<size_t>(lease->Size()), '\0');
    lease->SetPosition(0);
    lease->ReadBuffer(text.data(), text.size());
    return text;
}

void Configurator::SetUp() {
    // The palette table: a line of colours per channel.
    try {
        // Row i of the table belongs to channel i. Rows or items the file lacks keep kNoColour,
        // and UpdatePalette disables those positions.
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
        // Position n goes to column (n-1) mod 7 and row (n-1) div 7, offset by (7, 21) inside the
        // table group. For n = 9 that is column 1, row 1: 17 pixels right of and below the first
        // button.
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
        // The tag is the palette position that paleta_przycisk_click reads back.
        button->SetTag(n);
        button->SetPressCategory("paleta_kolory");
        button->SetStyle(ebsRadioButton);
        // The handler is wired to mouse-down, so the palette colour applies as the button is
        // pressed.
        button->OnMouseDown = [this](platform::Component* sender, platform::MouseButton, platform::ShiftState, int,
                                     int) { paleta_przycisk_click(sender); };
        palette_buttons_.push_back(button);

        auto* square = new TiEffectImage(&scene_);
        // The square sits one pixel inside its 18-pixel button, so the button's hover and press
        // fills show as a frame around it.
        square->SetBounds(button->Left() + 1, button->Top() + 1, 16, 16);
        square->SetParent(page);
        square->SetGroup(table_group_);
        square->SetEnabled(false);
        square->Effect()->SetFillBackground(true);
        palette_squares_.push_back(square);
    }
    // Starts on the table panel, which also sets the group's height and places the panel text.
    SetPaletteVisible(true);
    SetUpHints();

    // Composition 1 is the project's; 2..10 are the ready-made table.
    compositions_[0].fill(0);
    try {
        // Table row k becomes composition k + 2 (index k + 1). At most nine rows are read, filling
        // compositions 2..10. Composition 1 stays all zero (black) until LoadProjectColours fills
        // it.
        const auto lines = ReadColourLines(ReadAsset("i\\layout\\kompozycje.i"), 9, kChannelCount);
        for (size_t k = 0; k < lines.size(); ++k)
            for (size_t c = 0; c < lines[k].size(); ++c) compositions_[k + 1][c] = lines[k][c];
    } catch (const std::exception& error) {
        // A damaged table leaves the ready-made compositions as they were.
        platform::ReportSwallowed("the composition table 'i\\layout\\kompozycje.i' is not read", &error);
    }
    // Composition 1 is the first selection. LoadLastColours releases it again if colours were kept
    // from an earlier end.
    current_composition_ = 1;
    composition_buttons_[0]->SetPressed(true);
    // User slots load before the last colours because LoadUserCompositions is what reads
    // last_colours_ from the settings.
    LoadUserCompositions();
    LoadLastColours();
    PaintCompositionSwatches();
}

void Configurator::SetPaletteVisible(bool table) {
    table_group_->SetVisible(table);
    selector_group_->SetVisible(!table);
    // The panel's text lies under whichever panel shows, its border over
    // the panel picture's bottom line.
    const int panel_height = (table ? table_group_->Height() : selector_group_->Height()) - kPanelTextOverlap;
    panel_text_->SetBounds(palette_group_->Left(), palette_group_->Top() + panel_height, panel_text_->Width(),
                           panel_text_->Height());
    palette_group_->SetHeight(panel_height + panel_text_->Height());
    KeepPaletteInPage();
}

void Configurator::KeepPaletteInPage() {
    // A panel that grows (the wheel is taller than the table) where it was
    // dragged to an edge moves back inside its page, members and all.
    const platform::Control* page = palette_group_->Parent();
    if (!page) return;
    int dx = 0, dy = 0;
    // Right and bottom overhangs are corrected first, then left and top, so a group bigger than
    // its page ends up flush with the left and top edges. Example: a page 200 wide and a group at
    // left 150 and 80 wide give dx = -30, which moves the group to 120.
    if (palette_group_->Left() + palette_group_->Width() > page->Width())
        dx = page->Width() - palette_group_->Left() - palette_group_->Width();
    if (palette_group_->Top() + palette_group_->Height() > page->Height())
        dy = page->Height() - palette_group_->Top() - palette_group_->Height();
    if (palette_group_->Left() + dx < 0) dx = -palette_group_->Left();
    if (palette_group_->Top() + dy < 0) dy = -palette_group_->Top();
    if (dx != 0 || dy != 0) palette_group_->ScrollMembersBy(dx, dy, slNone);
}

void Configurator::SetUpHints() {
    auto hint_lines = [](const std::string& text) {
        TiStrings lines;
        lines.Add(text);
        return lines;
    };
    for (int c = 0; c < kChannelCount; ++c) {
        TiEffectButtonAbstract* row = channel_buttons_[c];
        row->SetOnTouchContext(hint_);
        row->SetOnTouchContextText(hint_lines(ElementDescription(c)));
        // The element pulses on the house while its row is under the pointer.
        row->OnMouseEnter = [this, c](platform::Component*) {
            for (TiChrome* picture : house_pictures_)
                if (picture->HoverEnabled() && picture->Enabled()) picture->PulseChannel(c);
        };
        // Leaving the row lets its element fade, unless the pointer went
        // straight to another element of the house, which pulses on.
        row->OnMouseLeave = [this, c](platform::Component*) {
            for (TiChrome* picture : house_pictures_)
                if (picture->HoverEnabled() && picture->Enabled() && picture->HoverChannel() == c)
                    picture->PulseChannel(-1);
        };
    }
    // Only pictures with hover enabled get the handler that names the hovered element.
    for (TiChrome* picture : house_pictures_)
        if (picture->HoverEnabled())
            picture->OnHoverChannel = [this, picture](platform::Component*) { HouseHovered(picture); };
    add_button_->SetOnTouchContext(hint_);
    // The literal is UTF-8, and the hint stores it in code page 1250.
    add_button_->SetOnTouchContextText(hint_lines(platform::Utf8ToCp1250(kAddHint)));
    add_button_->OnClick = [this](platform::Component*) { SaveToFreeSlot(); };
}

void Configurator::HouseHovered(TiChrome* picture) {
    // The element under the pointer marks its row and names itself beside
    // the pointer; over no element there is no hint.
    const int c = picture->HoverChannel();
    // MarkRow also gets channels out of range, and it turns them into no mark.
    MarkRow(c);
    if (c < 0 || c >= kChannelCount) {
        picture->SetOnTouchContext(nullptr);
        hint_->HideContext();
        return;
    }
    TiStrings lines;
    lines.Add(ElementDescription(c));
    picture->SetOnTouchContext(hint_);
    picture->SetOnTouchContextText(lines);
    hint_->SetContextText(lines.Items().front());
}

void Configurator::MarkRow(int channel) {
    marked_row_ = channel >= 0 && channel < kChannelCount ? channel : -1;
    // The selected row is marked by its own dark look; a tint over it would
    // only blur that.
    if (marked_row_ < 0 || marked_row_ == SelectedChannel() - 1) {
        row_mark_->SetVisible(false);
        return;
    }
    // The mark tints the row right of its swatch, which keeps showing the
    // element's true colour.
    const TiEffectButtonAbstract* row = channel_buttons_[marked_row_];
    const TiEffectImage* swatch = channel_swatches_[marked_row_];
    const int left = swatch->Left() + swatch->Width() + 1;
    // The mark's width runs from one pixel right of the swatch to the row's right edge.
    row_mark_->SetBounds(left, row->Top(), row->Left() + row->Width() - left, row->Height());
    row_mark_->SetVisible(true);
}

void Configurator::LoadProjectColours(const ChannelColours& project) {
    // Releasing every channel button leaves no channel selected, so the UpdatePalette call below
    // hides the palette.
    for (TiEffectButtonAbstract* button : channel_buttons_) button->SetPressed(false);
    compositions_[0] = project;
    // Only while composition 1 is in use do the shown colours follow the new project. Otherwise
    // the new colours wait in compositions_[0] and its swatch.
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
        // Each channel's colour goes to its swatch and to every house picture. The pictures are
        // invalidated once, after all nine channels are set.
        channel_swatches_[c]->Effect()->SetFillColor(current_[c]);
        for (TiChrome* picture : house_pictures_) picture->SetChannelColor(c, current_[c]);
    }
    for (TiChrome* picture : house_pictures_) picture->Invalidate();
    ShowPanelText();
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
    // This is done in two passes. The first clears and disables every position. The second enables
    // and fills only positions holding a colour, and presses each one equal to the channel's
    // colour.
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
    ShowPanelText();
}

std::string Configurator::PanelText() const {
    const int channel = SelectedChannel();
    if (channel == 0) return {};
    const TColor colour = current_[channel - 1];
    const RalColour& ral = NearestRal(colour);
    // The panel text is the element label and hex colour, then the code and name of the entry
    // NearestRal returns, on lines split by CR LF.
    return std::string(ElementLabel(channel - 1)) + "  " + ColorToText(colour) + "\r\nRAL " + ral.code + "\r\n" +
           ral.name;
}

void Configurator::ShowPanelText() {
    if (SelectedChannel() != 0) panel_text_->SetText(PanelText());
}

void Configurator::ShowWheelColour(HSVColor hsv) {
    const MarkerPlace ring = RingMarker(hsv, wheel_->Left(), wheel_->Top(), wheel_->Width(), wheel_->Height(),
                                        wheel_marker_->Width(), wheel_marker_->Height());
    wheel_marker_->SetBounds(ring.left, ring.top, wheel_marker_->Width(), wheel_marker_->Height());
    const MarkerPlace tri = TriangleMarker(hsv, wheel_->Left(), wheel_->Top(), triangle_marker_->Width(),
                                           triangle_marker_->Height());
    triangle_marker_->SetBounds(tri.left, tri.top, triangle_marker_->Width(), triangle_marker_->Height());
    // The triangle's bitmap takes the pure hue at saturation and value 100.
    triangle_->Effect()->Bitmap()->SetColor(ColourOf(PackHSV(HueOf(hsv), 100, 100)));
    // The full HSV is kept so that later drags read hue, saturation and value back from here
    // rather than from an RGB colour, which for grey or black carries no hue.
    wheel_colour_ = hsv;
    chosen_colour_->Effect()->SetFillColor(ColourOf(hsv));
}

void Configurator::SetFromWheel(HSVColor hsv) {
    ShowWheelColour(hsv);
    const int channel = SelectedChannel();
    if (channel == 0) return;
    current_[channel - 1] = ColourOf(hsv);
    // Any change by hand leaves no composition pressed, and StoreUnsavedComposition takes that as
    // colours to keep.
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
    // n is 1-based. The array is copied, so later edits to current_ leave the composition
    // unchanged.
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
        // Each slot's value decides whether its button is enabled and its swatch visible. An
        // exception partway leaves the later slots as they were and last_colours_ unread.
        for (int t = kFirstUserComposition; t <= kCompositionCount; ++t) ShowUserComposition(t, key.ReadString(SlotName(t)));
        last_colours_ = key.ReadString(kLastColoursValue);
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
        // Only one line is read, with at most nine items; a longer value's extra items are
        // ignored.
        const auto lines = ReadColourLines(value, 1, kChannelCount);
        for (size_t c = 0; c < lines.front().size(); ++c) colours[c] = lines.front()[c];
    }
    // An empty value marks a free slot. SaveToFreeSlot and Snapshot go by the enabled state set
    // here.
    composition_buttons_[t - 1]->SetEnabled(!value.empty());
    composition_swatches_[t - 1]->SetVisible(!value.empty());
}

void Configurator::StoreComposition(int t) {
    bool saved = false;
    try {
        platform::SettingsKey(settings_key_, false).WriteString(SlotName(t), FormatComposition(current_));
        // saved is true only if the write did not throw, and ShowSavedComposition presses the slot
        // only then.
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
    // An unfinished sample is undone and any open step closed before the colours are judged.
    if (sampling_) CancelSampling();
    EndStep();
    // Colours that belong to a pressed composition need no keeping, so only a line left from an
    // earlier end is cleared.
    if (current_composition_ != kNoComposition) {
        ForgetLastColours();
        return;
    }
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
    if (slot) {
        // slot indexes the slots list, so index 0 is composition kFirstUserComposition.
        ShowSavedComposition(kFirstUserComposition + static_cast<int>(*slot), true);
        ForgetLastColours();
        return;
    }
    // With every slot in use the colours wait in a line of their own for
    // the next start.
    try {
        platform::SettingsKey(settings_key_, false).WriteString(kLastColoursValue, FormatComposition(current_));
    } catch (const std::exception& error) {
        platform::Application::Current()->ShowException(error);
    }
}

void Configurator::ForgetLastColours() {
    // Colours kept from an earlier end are not shown again once the viewer
    // has left them for a composition or a slot.
    if (last_colours_.empty()) return;
    try {
        platform::SettingsKey(settings_key_, false).WriteString(kLastColoursValue, "");
        last_colours_.clear();
    } catch (const std::exception& error) {
        platform::Application::Current()->ShowException(error);
    }
}

void Configurator::LoadLastColours() {
    if (last_colours_.empty()) return;
    const auto lines = ReadColourLines(last_colours_, 1, kChannelCount);
    // The colours array starts zeroed, so channels the line lacks come out black.
    ChannelColours colours{};
    for (size_t c = 0; c < lines.front().size(); ++c) colours[c] = lines.front()[c];
    // The start shows them, no composition pressed; the project's own stay
    // one click away.
    ReleaseCompositionButtons();
    current_ = colours;
}

void Configurator::kompozycja_zapisz_click(platform::Component* sender) {
    // The button's tag is the composition number. No sender, or a tag outside the user slots, does
    // nothing.
    const int slot = sender ? sender->Tag() : 0;
    if (slot < kFirstUserComposition || slot > kCompositionCount) return;
    BeginStep();
    StoreComposition(slot);
    EndStep();
}

void Configurator::SaveToFreeSlot() {
    int slot = kFirstUserComposition;
    // Scanning down from the last slot leaves slot on the lowest free one. If none is free it
    // stays kFirstUserComposition, which is then overwritten.
    for (int t = kCompositionCount; t >= kFirstUserComposition; --t)
        if (!composition_buttons_[t - 1]->Enabled()) slot = t;
    BeginStep();
    StoreComposition(slot);
    EndStep();
}

void Configurator::kompozycja_przycisk_down(platform::Component*) {
    BeginStep();
    // Every pressed composition button is applied in turn, so if more than one is pressed, the
    // highest number ends up shown.
    for (int n = 1; n <= kCompositionCount; ++n)
        if (composition_buttons_[n - 1]->Pressed()) ApplyComposition(n);
    EndStep();
}

void Configurator::kanal_click(platform::Component* sender) {
    // The other channel buttons are released, so at most the sender stays selected. Its own
    // pressed state is left as it is.
    for (TiEffectButtonAbstract* button : channel_buttons_)
        if (button != sender) button->SetPressed(false);
    // The row mark is redone because it hides when the marked row becomes the selected one.
    MarkRow(marked_row_);
    UpdatePalette();
}

void Configurator::kanal_change(platform::Component* sender) {
    const auto* picture = dynamic_cast<TiChrome*>(sender);
    if (!picture) return;
    const int c = picture->SelectChannel();
    if (c < 0 || c >= kChannelCount) return;
    // A click on an element of the house selects its channel, as a click on its row would.
    channel_buttons_[c]->SetPressed(true);
    kanal_click(channel_buttons_[c]);
}

// The table tab's pressed state chooses between the table and the wheel.
void Configurator::paleta_button_click(platform::Component*) { SetPaletteVisible(table_tab_->Pressed()); }

void Configurator::paleta_przycisk_click(platform::Component* sender) {
    const int channel = SelectedChannel();
    if (channel == 0) return;
    const int position = sender ? sender->Tag() : 0;
    if (position < 1 || position > kPaletteSize) return;
    BeginStep();
    SetFromColour(palette_[channel - 1][position - 1]);
    EndStep();
}

void Configurator::paleta_close_click(platform::Component*) {
    // With every channel released, UpdatePalette hides the panel.
    for (TiEffectButtonAbstract* button : channel_buttons_) button->SetPressed(false);
    UpdatePalette();
}

void Configurator::paleta_mapa_down(platform::MouseButton button, int x, int y) {
    if (button != platform::MouseButton::Left) return;
    // Hit map 0 starts a ring drag and 1 a triangle drag. Any other map starts nothing, and the
    // move below then changes nothing.
    const int map = colour_map_->FileHovered();
    if (map == 0) wheel_drag_ = true;
    if (map == 1) triangle_drag_ = true;
    // The whole drag is one step.
    if (wheel_drag_ || triangle_drag_) BeginStep();
    // The press itself applies the point, so a click without movement still picks a colour.
    paleta_mapa_move(x, y);
}

void Configurator::paleta_mapa_move(int x, int y) {
    if (wheel_drag_) {
        const int hue = HueAt(x, y, colour_map_->Width(), colour_map_->Height());
        // On the ring only the hue changes; saturation and value come from the last shown colour.
        SetFromWheel(PackHSV(hue, static_cast<uint8_t>(SaturationOf(wheel_colour_)),
                             static_cast<uint8_t>(ValueOf(wheel_colour_))));
    }
    // The triangle keeps the hue and takes saturation and value from the point, clamped onto the
    // triangle.
    if (triangle_drag_) SetFromWheel(TriangleColourAt(x, y, HueOf(wheel_colour_)));
}

void Configurator::paleta_mapa_up(platform::MouseButton button) {
    if (button != platform::MouseButton::Left) return;
    // Only a drag that began a step ends one, so a stray left-up leaves any other open step alone.
    const bool dragging = wheel_drag_ || triangle_drag_;
    wheel_drag_ = false;
    triangle_drag_ = false;
    if (dragging) EndStep();
}

void Configurator::paleta_probnik_down(platform::MouseButton button) {
    // A second press while sampling is ignored, so the snapshot from the first press stays the one
    // a cancel restores.
    if (button != platform::MouseButton::Left || sampling_) return;
    sampling_ = true;
    BeginStep();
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
    EndStep();
}

void Configurator::CancelSampling() {
    if (!sampling_) return;
    sampling_ = false;
    platform::SetScreenCursor(0);
    sampler_->SetPressed(false);
    // The step is dropped without being recorded, so nothing sampled reaches the history.
    if (step_start_) Restore(*step_start_);
    step_start_.reset();
}

// ---- Steps, undo and redo ----

ColourState Configurator::Snapshot() const {
    ColourState state;
    state.colours = current_;
    state.composition = current_composition_;
    // Only enabled (used) slots get their colours as text. A free slot keeps the snapshot's
    // default value, which RestoreSlot writes back as it is.
    for (int t = kFirstUserComposition; t <= kCompositionCount; ++t)
        if (composition_buttons_[t - 1]->Enabled())
            state.slots[t - kFirstUserComposition] = FormatComposition(compositions_[t - 1]);
    return state;
}

void Configurator::BeginStep() {
    // Nested begins keep the first snapshot, so a drag or sample and everything applied during it
    // form one step.
    if (!step_start_) step_start_ = Snapshot();
}

bool Configurator::DragInProgress() const { return wheel_drag_ || triangle_drag_ || sampling_; }

void Configurator::EndStep() {
    if (!step_start_) return;
    ColourState after = Snapshot();
    // A step that changed nothing is not recorded, so undo never lands on an unchanged state.
    if (after != *step_start_) history_.Record(std::move(*step_start_), std::move(after));
    step_start_.reset();
}

void Configurator::Restore(const ColourState& state) {
    const ColourState now = Snapshot();
    for (int t = kFirstUserComposition; t <= kCompositionCount; ++t) {
        const std::string& value = state.slots[t - kFirstUserComposition];
        // Only slots that differ are written, so undoing a colour change alone leaves the settings
        // file untouched.
        if (now.slots[t - kFirstUserComposition] != value) RestoreSlot(t, value);
    }
    current_ = state.colours;
    ReleaseCompositionButtons();
    // The composition pressed at the snapshot is pressed again; otherwise none is.
    if (state.composition != kNoComposition) {
        current_composition_ = state.composition;
        composition_buttons_[state.composition - 1]->SetPressed(true);
    }
    PaintCompositionSwatches();
    ApplyColours();
    UpdatePalette();
}

void Configurator::RestoreSlot(int t, const std::string& value) {
    // The file gets the slot's former colours back (a free slot an empty
    // value); the slot shows what the file holds then.
    try {
        platform::SettingsKey key(settings_key_, false);
        key.WriteString(SlotName(t), value);
        ShowUserComposition(t, key.ReadString(SlotName(t)));
    } catch (const std::exception& error) {
        platform::Application::Current()->ShowException(error);
    }
}

bool Configurator::Undo() {
    // Undo is refused during a drag or sample, whose step is still open and would otherwise be
    // closed halfway.
    if (DragInProgress()) return false;
    // A drag whose button-up never came still holds its step open: close it.
    EndStep();
    const std::optional<ColourState> state = history_.Undo();
    if (state) Restore(*state);
    return state.has_value();
}

bool Configurator::Redo() {
    if (DragInProgress()) return false;
    // A drag whose button-up never came still holds its step open: close it.
    EndStep();
    const std::optional<ColourState> state = history_.Redo();
    if (state) Restore(*state);
    return state.has_value();
}

std::string Configurator::ColoursText() const {
    std::string text;
    // Channels are listed in kElementListOrder. resize pads each label to ten characters, or cuts
    // a longer one.
    for (int c : kElementListOrder) {
        const RalColour& ral = NearestRal(current_[c]);
        std::string label = ElementLabel(c);
        // Columns line up in a fixed-width font.
        label.resize(10, ' ');
        text += label + ColorToText(current_[c]) + "  " + RalText(ral) + "\n";
    }
    return text;
}

bool Configurator::KeyDown(int key, platform::ShiftState shift) {
    // Other bits of shift are masked off, so only Ctrl, Alt and Shift decide.
    const platform::ShiftState modifiers = shift & (platform::ssCtrl | platform::ssAlt | platform::ssShift);
    if (key == platform::NativeKeyEvent::kKeyEscape && modifiers == 0 && sampling_) {
        CancelSampling();
        return true;
    }
    if (modifiers == platform::ssCtrl) {
        // The result of Undo or Redo is dropped: the key counts as handled even when there was
        // nothing to undo or a drag refused it.
        if (key == 'Z') return Undo(), true;
        if (key == 'Y') return Redo(), true;
        if (key == 'C') {
            // The text is built in code page 1250 and converted to UTF-8 for the clipboard. A
            // refusal is reported rather than thrown.
            if (!platform::SetClipboardText(platform::Cp1250ToUtf8(ColoursText())))
                platform::ReportSwallowed("the colours are not copied: the clipboard refused them");
            return true;
        }
    }
    // Ctrl+Shift+Z is a second redo key.
    if (modifiers == (platform::ssCtrl | platform::ssShift) && key == 'Z') return Redo(), true;
    return false;
}
