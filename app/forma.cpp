/*
 * TiForma is the presentation's window, built from a scene declaration. The constructor binds the
 * declaration's handler names to its methods, reads the scene, then finds its named controls,
 * throwing when one is missing. iFormCreate creates the Configurator, the picture saver and the
 * project list; every configurator handler reaches it through configurator_, so those events rely
 * on iFormCreate having run. Showing a project resets its groups, hands its colours to the
 * configurator and loads its views and rotation frames. Of the two modes, view and rotation, each
 * has one group of its own, and keys go to the configurator, the picture saver, then the exit
 * keys.
 */
#include "app/forma.h"

#include <utility>

#include "app/project_data.h"
#include "controls/pages.h"
#include "effects/chrome.h"
#include "effects/effect_button_abstract.h"
#include "effects/effect_group.h"
#include "effects/effect_slide_show.h"
#include "effects/effect_text.h"
#include "pixel/blend_library.h"
#include "pixel/effect_classes.h"
#include "platform/component_reader.h"
#include "platform/cursors.h"
#include "platform/declaration.h"
#include "platform/published.h"
#include "platform/report_error.h"
#include "platform/timer.h"
#include "resources/loader.h"

namespace {

// The number of one of the cursors RegisterCursorTable registers; shown on the screen while the
// window is dragged.
constexpr int kDragCursor = 1112;
// The pages sit 25 pixels inside the window on each side: 25 + 800 + 25 = 850 and 25 + 600 + 25 =
// 650.
constexpr int kPagesWidth = 800, kPagesHeight = 600;
constexpr int kWindowWidth = 850, kWindowHeight = 650;

using platform::Component;
using platform::MouseButton;
using platform::ShiftState;

}  // namespace

TiForma::TiForma(const std::string& scene_text, const std::string& file, const platform::ClassRegistry& registry,
                 Options options)
    : options_(std::move(options)) {
    // The handler table must exist before the declaration is read, so that its event names resolve
    // to these methods; the controls exist only after reading, hence FindControls comes next.
    const platform::HandlerTable handlers = Handlers();
    platform::ReadDeclaration(*this, platform::ParseDeclaration(scene_text, file), file, &handlers, registry);
    FindControls();
    OnKeyDown = [this](Component*, int key, ShiftState shift) { form_key_down(key, shift); };
    if (!options_.single_instance) SetSingleRun(false);
    // Groups that were to slide in before the window showed do so once it
    // has shown its first picture, after the scene's own AfterStart.
    AfterStart = [scene = AfterStart, this](Component* sender) {
        if (scene) scene(sender);
        if (std::exchange(slide_in_waiting_, false)) SlideInModeGroups();
    };
    // OnCreate, a published event the declaration may set, runs last, when every control has been
    // found.
    if (OnCreate) OnCreate(this);
}

// iFormDestroy sets destroyed_, so the destroy handler does not run a second time here when it
// already ran.
TiForma::~TiForma() {
    if (!destroyed_ && OnDestroy) OnDestroy(this);
}

template <class T>
T* TiForma::Find(const std::string& name) const {
    // dynamic_cast makes a component with the right name but the wrong type count as missing, and
    // that also throws.
    T* found = dynamic_cast<T*>(FindComponent(name));
    if (!found) throw platform::Exception("The scene has no " + name);
    return found;
}

void TiForma::FindControls() {
    pages_ = Find<TiPages>("iPages");
    frame_pages_ = Find<TiPages>("iPagesRamka");
    widok_chrome_ = Find<TiChrome>("widok_chrome");
    widok_mini_chrome_ = Find<TiChrome>("widok_mini_chrome");
    obrot_chrome_ = Find<TiChrome>("obrot_chrome");
    widok_mini_podpis_ = Find<TiEffectSlideShow>("widok_mini_podpis");
    menu_widok_ = Find<TiEffectButtonAbstract>("projekt_menu_widok");
    menu_obrot_ = Find<TiEffectButtonAbstract>("projekt_menu_obrot");
    obrot_stop_ = Find<TiEffectButtonAbstract>("obrot_stop");
    obrot_lewo_ = Find<TiEffectButtonAbstract>("obrot_animacja_lewo");
    obrot_prawo_ = Find<TiEffectButtonAbstract>("obrot_animacja_prawo");
    klatka_lewo_ = Find<TiEffectButtonAbstract>("obrot_klatka_lewo");
    klatka_prawo_ = Find<TiEffectButtonAbstract>("obrot_klatka_prawo");
    nazwa_tekst_ = Find<TiEffectText>("nazwa_tekst");
    autor_tekst_ = Find<TiEffectText>("autor_tekst");
    obrot_timer_ = Find<platform::Timer>("obrot_timer");
    auto* widok = Find<TiEffectGroup>("widok_grupa");
    auto* obrot = Find<TiEffectGroup>("obrot_grupa");
    auto* kanaly = Find<TiEffectGroup>("kanaly_grupa");
    auto* kompozycje = Find<TiEffectGroup>("kompozycje_grupa");
    // Mode 0 is the view, mode 1 the rotation; the channel and composition groups are in both, so
    // a mode switch leaves them where they are.
    mode_groups_[0] = {widok, kanaly, kompozycje};
    mode_groups_[1] = {obrot, kanaly, kompozycje};
    // Cleared first so that a repeated call does not list a group twice; the names come from the
    // published ResetGroups and ResetButtons.
    reset_groups_.clear();
    for (const std::string& name : reset_group_names_) reset_groups_.push_back(Find<TiEffectGroup>(name));
    reset_buttons_.clear();
    for (const std::string& name : reset_button_names_) reset_buttons_.push_back(Find<TiEffectButtonAbstract>(name));
}

platform::HandlerTable TiForma::Handlers() {
    using Notify = void(Component*);
    using Mouse = void(Component*, MouseButton, ShiftState, int, int);
    using Move = void(Component*, ShiftState, int, int);
    using Page = void(TiPage*);
    platform::HandlerTable h;
    // Adapts a parameterless member call to the notify signature, dropping the sender.
    auto notify = [&h](const char* name, std::function<void()> f) {
        h.Add<Notify>(name, [f](Component*) { f(); });
    };
    notify("iFormCreate", [this] { iFormCreate(); });
    notify("iFormDestroy", [this] { iFormDestroy(); });
    notify("iFormResize", [this] { iFormResize(); });
    notify("iFormBeforeStart", [this] { iFormBeforeStart(); });
    notify("menu_click", [this] { menu_click(); });
    notify("widok_grupa_eject", [this] { widok_chrome_->SetEnabled(true); });
    notify("widok_grupa_hide", [this] { widok_chrome_->SetEnabled(false); });
    notify("obrot_grupa_eject", [this] { obrot_chrome_->SetEnabled(true); });
    notify("obrot_grupa_hide", [this] { obrot_chrome_->SetEnabled(false); });
    notify("obrot_klatka_click", [this] { obrot_klatka_click(); });
    notify("header_exit_click", [this] { header_exit_click(); });
    h.Add<void(platform::Timer*)>("obrot_ontimer", [this](platform::Timer*) { obrot_ontimer(); });
    h.Add<Page>("projekt_show_before", [this](TiPage*) { projekt_show_before(); });
    h.Add<Page>("projekt_show_after", [this](TiPage*) { projekt_show_after(); });
    h.Add<Page>("eject_show_before", [this](TiPage* page) { eject_show_before(page); });
    h.Add<Page>("eject_show_after", [this](TiPage* page) { eject_show_after(page); });
    h.Add<Mouse>("widok_mini_przycisk_click",
                 [this](Component*, MouseButton b, ShiftState, int, int) { widok_mini_przycisk_click(b); });
    h.Add<Mouse>("obrot_animacja_click", [this](Component*, MouseButton, ShiftState, int, int) { obrot_animacja_click(); });
    h.Add<Mouse>("ramka_mouse_down", [this](Component*, MouseButton b, ShiftState, int, int) { ramka_mouse_down(b); });
    h.Add<Move>("ramka_mouse_move", [this](Component*, ShiftState, int, int) { ramka_mouse_move(); });
    h.Add<Mouse>("ramka_mouse_up", [this](Component*, MouseButton b, ShiftState, int, int) { ramka_mouse_up(b); });

    // The configurator's handlers; it exists from iFormCreate on.
    auto colours = [this]() -> Configurator& { return *configurator_; };
    // Each configurator lambda dereferences configurator_ only when the event fires, since the
    // table is built in the constructor, before iFormCreate creates it.
    h.Add<Mouse>("kanal_click", [colours](Component* s, MouseButton, ShiftState, int, int) { colours().kanal_click(s); });
    h.Add<Notify>("kanal_change", [colours](Component* s) { colours().kanal_change(s); });
    h.Add<Mouse>("paleta_button_click",
                 [colours](Component* s, MouseButton, ShiftState, int, int) { colours().paleta_button_click(s); });
    h.Add<Mouse>("paleta_close_click",
                 [colours](Component* s, MouseButton, ShiftState, int, int) { colours().paleta_close_click(s); });
    // Ordering from the menu closes the palette through the same handler as its close button.
    h.Add<Notify>("menu_zamow_click", [colours](Component* s) { colours().paleta_close_click(s); });
    h.Add<Mouse>("paleta_mapa_down",
                 [colours](Component*, MouseButton b, ShiftState, int x, int y) { colours().paleta_mapa_down(b, x, y); });
    h.Add<Move>("paleta_mapa_move", [colours](Component*, ShiftState, int x, int y) { colours().paleta_mapa_move(x, y); });
    h.Add<Mouse>("paleta_mapa_up", [colours](Component*, MouseButton b, ShiftState, int, int) { colours().paleta_mapa_up(b); });
    h.Add<Mouse>("paleta_probnik_down",
                 [colours](Component*, MouseButton b, ShiftState, int, int) { colours().paleta_probnik_down(b); });
    h.Add<Move>("paleta_probnik_move", [colours](Component*, ShiftState, int, int) { colours().paleta_probnik_move(); });
    h.Add<Mouse>("paleta_probnik_up", [colours](Component*, MouseButton, ShiftState, int, int) { colours().paleta_probnik_up(); });
    h.Add<Mouse>("kompozycja_przycisk_down",
                 [colours](Component* s, MouseButton, ShiftState, int, int) { colours().kompozycja_przycisk_down(s); });
    // A press reaches the same method as a mouse down on a composition button.
    h.Add<Notify>("kompozycja_przycisk_press", [colours](Component* s) { colours().kompozycja_przycisk_down(s); });
    h.Add<Notify>("kompozycja_zapisz_click", [colours](Component* s) { colours().kompozycja_zapisz_click(s); });
    return h;
}

// ---- Start-up and shut-down ----

void TiForma::iFormCreate() {
    // The temporary directory must exist before the blend library is installed into it.
    pages_->EnsureTempDir();
    try {
        InstallBlendLibrary(pages_->TempDir());
    } catch (const std::exception& error) {
        // The pixel engine works without the library, on its own loops.
        platform::ReportSwallowed("the blend library is not loaded; drawing uses the built-in loops", &error);
    }
    try {
        configurator_ = std::make_unique<Configurator>(*this, &pages_->Loader(), options_.settings_key);
        configurator_->SetUp();
        picture_saver_ = std::make_unique<PictureSaver>(*this);
        shown_project_ = nullptr;
        selected_project_ = nullptr;
        TiLoader& loader = pages_->Loader();
        // The projects are read only when the stream opens; an empty list then throws and ends in
        // the catch below.
        if (TiLoader::Lease lease{loader, loader.OpenStream("i\\projekt\\projekt.i")}) ReadProjects(*lease.get());
        if (Projects().empty()) throw platform::Exception("List index out of bounds (0)");
        selected_project_ = Projects().front().get();
    } catch (const std::exception& error) {
        // Any failure here is shown to the user and not rethrown; whatever was set before the
        // throw remains.
        platform::Application::Current()->ShowException(error);
    }
}

void TiForma::iFormBeforeStart() {
    frame_pages_->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    pages_->SetBounds(25, 25, kPagesWidth, kPagesHeight);
    // The window is centred on the screen's size: on a 1920x1080 screen it goes to (1920 - 850) /
    // 2 = 535 and (1080 - 650) / 2 = 215.
    SetResolution(rOriginal);
    CenterOnScreen();
    const platform::ScreenRect screen = platform::Application::Current()->GetBackend().Screen();
    SetBounds((screen.width - kWindowWidth) / 2, (screen.height - kWindowHeight) / 2, kWindowWidth, kWindowHeight);
    BringToFront();
}

void TiForma::SetBounds(int left, int top, int width, int height) {
    // OnResize fires only when the size changes, so the drag, which keeps the size, never
    // re-centres the pages.
    const bool resized = width != Width() || height != Height();
    TiForm::SetBounds(left, top, width, height);
    if (resized && OnResize) OnResize(this);
}

void TiForma::iFormResize() {
    // A resize before FindControls has set pages_ does nothing. Otherwise the pages are centred,
    // or put at 0 on an axis where the window is smaller: a width of 850 gives (850 - 800) / 2 =
    // 25.
    if (!pages_) return;
    pages_->SetBounds(Width() >= kPagesWidth ? (Width() - kPagesWidth) / 2 : 0,
                      Height() >= kPagesHeight ? (Height() - kPagesHeight) / 2 : 0, pages_->Width(), pages_->Height());
}

void TiForma::iFormDestroy() {
    // Set first, so the destructor does not call OnDestroy again.
    destroyed_ = true;
    ReleaseBlendLibrary();
    if (configurator_) {
        // Hand-changed colours not yet saved are stored before the form goes.
        configurator_->StoreUnsavedComposition();
    }
}

// ---- Project pages ----

void TiForma::projekt_show_before() {
    shown_project_ = selected_project_;
    ShowProject();
}

void TiForma::ShowProject() {
    // Without a project, nothing is reset or loaded.
    if (!shown_project_) return;
    for (const auto& groups : mode_groups_)
        for (TiEffectGroup* group : groups) group->SetVisible(false);
    for (TiEffectGroup* group : reset_groups_) {
        // Its transition neither clips nor draws edges any more, until the
        // group's next eject or hide sets it up again.
        group->Transition().SetStyle(igNone);
        group->SetGroupClip(false);
        group->SetVisible(false);
    }
    // The published reset buttons all come back unpressed.
    for (TiEffectButtonAbstract* button : reset_buttons_) button->SetPressed(false);
    for (TiEffectGroup* group : mode_groups_[0]) {
        group->SetVisible(false);
        TiEffectGroupTransition& run = group->Transition();
        // Each view-mode group gets a fresh copy of its eject transition, with a delay 10 shorter
        // and step 0, ready for SlideInModeGroups to run it from the start.
        run.CopyFrom(group->TransitionEject());
        run.SetDelay(run.Delay() - 10);
        run.SetStep(0);
    }
    // Every shown project starts in the view mode, which also stops the rotation timer.
    current_mode_ = 0;
    UpdateRotationTimer();
    project_dir_ = "i\\projekt\\";
    nazwa_tekst_->SetText(shown_project_->name);
    autor_tekst_->SetText(AuthorsText(*shown_project_));
    // The project's channel colours are copied into a ChannelColours, which the configurator takes
    // as composition 1.
    ChannelColours colours{};
    for (int c = 0; c < kChannelCount; ++c) colours[c] = shown_project_->colors[c];
    configurator_->LoadProjectColours(colours);
    SetUpViews();
    SetUpRotation();
}

void TiForma::projekt_show_after() {
    // The entry shows the first project while the window is still hidden
    // (the window is never hidden again once the start step has shown it):
    // its groups wait for the start step, so that they slide in where they
    // can be seen and the house's pictures decode after the first frame.
    if (!Showing()) {
        // The AfterStart wrapper in the constructor consumes this flag.
        slide_in_waiting_ = true;
        return;
    }
    SlideInModeGroups();
}

void TiForma::SlideInModeGroups() {
    // Only groups that eject run their prepared transition.
    for (TiEffectGroup* group : mode_groups_[0])
        if (group->GroupEject()) group->Transition().Run();
}

void TiForma::SetUpViews() {
    TiLoader& loader = pages_->Loader();
    // A third view is used only when its picture exists; otherwise there are two.
    const int views = loader.Exists(project_dir_ + "widok_k3.jpg") ? 3 : 2;
    widok_chrome_->SetEnabled(false);
    widok_chrome_->Unload();
    widok_chrome_->SetBitmapFileName(project_dir_ + "widok_k#.jpg");
    widok_chrome_->SetChannelFileName(project_dir_ + "widok_m#.jpg");
    widok_chrome_->SetFrameCount(views);
    // The large view starts on frame 1 and the small one on frame 2. The caption's file index is
    // the small frame minus one, zero-based.
    widok_chrome_->SetFrame(1);
    widok_chrome_->Load(&loader);
    widok_mini_chrome_->Unload();
    widok_mini_chrome_->SetBitmapFileName(project_dir_ + "mini_k#.jpg");
    widok_mini_chrome_->SetChannelFileName(project_dir_ + "mini_m#.jpg");
    widok_mini_chrome_->SetFrameCount(widok_chrome_->FrameCount());
    widok_mini_chrome_->SetFrame(2);
    widok_mini_chrome_->Load(&loader);
    widok_mini_podpis_->SetFileActive(static_cast<uint16_t>(widok_mini_chrome_->Frame() - 1));
    menu_widok_->SetPressed(true);
}

void TiForma::SetUpRotation() {
    TiLoader& loader = pages_->Loader();
    obrot_chrome_->SetEnabled(false);
    menu_obrot_->SetPressed(false);
    // The rotation menu is enabled only when the first animation frame exists.
    menu_obrot_->SetEnabled(loader.Exists(project_dir_ + "animacja\\k01.jpg"));
    obrot_stop_->SetPressed(false);
    // Rotation to the right is preselected; the timer still waits for mode 1.
    obrot_prawo_->SetPressed(true);
    obrot_lewo_->SetPressed(false);
    obrot_chrome_->Unload();
    obrot_chrome_->SetBitmapFileName(project_dir_ + "animacja\\k#.jpg");
    obrot_chrome_->SetChannelFileName(project_dir_ + "animacja\\m#.jpg");
    // The frames (some megabytes) are read once the rotation group shows
    // the chrome, not on the way to the project's first picture.
    obrot_chrome_->LoadIfShown();
}

// ---- Modes ----

void TiForma::menu_click() {
    previous_mode_ = current_mode_;
    // Mode 1 only when rotation is pressed and view is not; any other state gives the view mode.
    SwitchMode(!menu_widok_->Pressed() && menu_obrot_->Pressed() ? 1 : 0);
}

void TiForma::SwitchMode(int mode) {
    if (mode > 1) configurator_->paleta_close_click(nullptr);
    const auto& old_groups = mode_groups_[static_cast<size_t>(current_mode_)];
    const auto& new_groups = mode_groups_[static_cast<size_t>(mode)];
    auto contains = [](const std::vector<TiEffectGroup*>& list, TiEffectGroup* g) {
        return std::find(list.begin(), list.end(), g) != list.end();
    };
    // Only groups absent from the other mode move: from 0 to 1, widok_grupa hides and obrot_grupa
    // ejects, while the channel and composition groups stay.
    for (TiEffectGroup* group : old_groups)
        if (!contains(new_groups, group) && group->GroupEject()) group->StartHide();
    for (TiEffectGroup* group : new_groups)
        if (!contains(old_groups, group) && group->GroupEject()) group->StartEject();
    current_mode_ = mode;
    UpdateRotationTimer();
}

void TiForma::eject_show_before(TiPage* page) {
    // Eject groups are hidden before the page shows, and they eject after it has shown.
    for (platform::Control* child : page->Children())
        if (auto* group = dynamic_cast<TiEffectGroup*>(child); group && group->GroupEject()) group->SetVisible(false);
}

void TiForma::eject_show_after(TiPage* page) {
    for (platform::Control* child : page->Children())
        if (auto* group = dynamic_cast<TiEffectGroup*>(child); group && group->GroupEject()) group->StartEject();
}

// ---- Views ----

void TiForma::widok_mini_przycisk_click(MouseButton button) {
    if (button != MouseButton::Left) return;
    // From the third view the large picture goes to 2 and the small to 1. Otherwise the small
    // frame toggles and the large takes the other: small 2 and large 1 become small 1 and large 2.
    if (widok_chrome_->Frame() == 3) {
        widok_chrome_->SetFrame(2);
        widok_mini_chrome_->SetFrame(1);
    } else {
        widok_mini_chrome_->SetFrame(3 - widok_mini_chrome_->Frame());
        widok_chrome_->SetFrame(3 - widok_mini_chrome_->Frame());
    }
    widok_mini_podpis_->SetFileActive(static_cast<uint16_t>(widok_mini_chrome_->Frame() - 1));
}

// ---- Rotation ----

void TiForma::StepRotation(int delta) {
    int frame = obrot_chrome_->Frame() + delta;
    // Frames wrap both ways: with 24 frames, 24 + 1 gives 1 and 1 - 1 gives 24.
    if (frame > obrot_chrome_->FrameCount()) frame = 1;
    if (frame <= 0) frame = obrot_chrome_->FrameCount();
    obrot_chrome_->SetFrame(frame);
}

void TiForma::UpdateRotationTimer() {
    // The timer runs only in the rotation mode with a direction pressed.
    obrot_timer_->SetEnabled(current_mode_ == 1 && (obrot_lewo_->Pressed() || obrot_prawo_->Pressed()));
}

void TiForma::obrot_animacja_click() { UpdateRotationTimer(); }

void TiForma::obrot_ontimer() {
    if (obrot_lewo_->Pressed())
        StepRotation(1);
    else if (obrot_prawo_->Pressed())
        StepRotation(-1);
    // Rechecked after each tick, since the direction buttons may have been released.
    UpdateRotationTimer();
}

void TiForma::obrot_klatka_click() {
    if (klatka_lewo_->Pressed())
        StepRotation(1);
    else if (klatka_prawo_->Pressed())
        StepRotation(-1);
    // A single-frame step stops the animation: both directions are released, stop is pressed and
    // the timer is switched off.
    obrot_lewo_->SetPressed(false);
    obrot_prawo_->SetPressed(false);
    obrot_stop_->SetPressed(true);
    UpdateRotationTimer();
}

// ---- Window drag and exit ----

void TiForma::ramka_mouse_down(MouseButton button) {
    if (button != MouseButton::Left) return;
    dragging_ = true;
    // Where the window really is: a window manager may have moved it since
    // the form last placed it.
    drag_window_start_ = {Left(), Top()};
    if (HasWindow()) {
        const platform::ScreenRect at = Window().Bounds();
        drag_window_start_ = {at.x, at.y};
    }
    // The pointer is read from the backend in screen coordinates, not from the event, so the
    // window's own movement does not distort it.
    drag_pointer_start_ = platform::Application::Current()->GetBackend().PointerOnScreen();
    platform::SetScreenCursor(kDragCursor);
}

// The window goes where the pointer's whole travel since the press takes
// it: a move that comes late, or not at all, loses nothing.
void TiForma::ramka_mouse_move() {
    if (!dragging_) return;
    const platform::Point p = platform::Application::Current()->GetBackend().PointerOnScreen();
    // For example, a window starting at (100, 50) with the press at (300, 60) and the pointer now
    // at (340, 90) goes to (140, 80).
    SetBounds(drag_window_start_.x + p.x - drag_pointer_start_.x, drag_window_start_.y + p.y - drag_pointer_start_.y,
              Width(), Height());
}

void TiForma::ramka_mouse_up(MouseButton button) {
    // A release of another button, or with no drag on, is ignored.
    if (button != MouseButton::Left || !dragging_) return;
    dragging_ = false;
    platform::SetScreenCursor(0);
}

void TiForma::header_exit_click() { pages_->Quit(); }

void TiForma::form_key_down(int key, platform::ShiftState shift) {
    // The configurator gets the key first, then the picture saver; only a key neither claims can
    // close the window.
    if (configurator_ && configurator_->KeyDown(key, shift)) return;
    if (picture_saver_ && picture_saver_->KeyDown(key, shift)) return;
    // Masking keeps only the three modifiers, so Ctrl+Shift+Q does not quit, while any other bits
    // in shift are ignored. Escape quits only with shift exactly 0.
    const bool ctrl_only = (shift & (platform::ssCtrl | platform::ssAlt | platform::ssShift)) == platform::ssCtrl;
    if ((key == platform::NativeKeyEvent::kKeyEscape && shift == 0) || (ctrl_only && (key == 'Q' || key == 'W')))
        header_exit_click();
}

void RegisterFormaClasses(platform::ClassRegistry& registry) {
    using F = TiForma;
    // Registered under TiForm's class, so a declaration can set these published properties and
    // events; the last argument of each property is its default.
    registry.Register<F>("TiForma", registry.Find("TiForm"))
        .Add(platform::Published<F>("Caption", &F::Caption, &F::SetCaption, std::string()))
        .Add(PublishedColor<F>("Color", &F::Color, &F::SetColor, clBtnFace))
        .Add(platform::Published<F>("ResetGroups", &F::ResetGroups, &F::SetResetGroups, std::vector<std::string>{}))
        .Add(platform::Published<F>("ResetButtons", &F::ResetButtons, &F::SetResetButtons, std::vector<std::string>{}))
        .Add(platform::PublishedEvent<F>("OnCreate", &F::OnCreate))
        .Add(platform::PublishedEvent<F>("OnDestroy", &F::OnDestroy))
        .Add(platform::PublishedEvent<F>("OnResize", &F::OnResize));
}
