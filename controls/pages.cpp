/*
 * Drives the pages host: which child page is active and how control passes from one page to the
 * next. Start shows the start page or the first child page, ShowPage hides the visible page and
 * prepares the next one, and Quit goes to the end page or closes the application. Each of these
 * may run a transition whose OnFinish continues with StartDone, TransitionDone or QuitDone.
 * old_page_, next_page_ and pending_unload_ carry the state between the start of a change and its
 * finish, and Notification clears them when a component is freed. The host also registers the
 * listed font files, writing those that come from resources into a per-run folder.
 */
#include "controls/pages.h"

#include "controls/director.h"
#include "controls/form.h"
#include "controls/transition.h"
#include "pixel/bitmap.h"
#include "pixel/device_drawing.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/font_registry.h"
#include "platform/report_error.h"
#include "platform/resources.h"
#include "platform/run_directory.h"
#include "resources/system_utils.h"
#include "resources/text_utils.h"

namespace {

constexpr int kCursorDefault = 0;
constexpr int kCursorLoading = 1120;

// Page events and notifications must not stop a page change: what they
// throw is reported and the change goes on.
using platform::Swallow;

// Walks depth first: the rules of every child are removed, then those below each windowed child.
void RemoveRulesBelow(TiDirector& director, platform::WinControl& window) {
    for (platform::Control* child : window.Children()) {
        director.RemoveRulesFor(child);
        if (auto* inner = dynamic_cast<platform::WinControl*>(child)) RemoveRulesBelow(director, *inner);
    }
}

// Only the two framework kinds are unloaded; any other control is left as it is.
void UnloadControl(platform::Control* c) {
    if (auto* control = dynamic_cast<TiControl*>(c)) {
        control->Unload();
    } else if (auto* window = dynamic_cast<TiWinControl*>(c)) {
        window->Unload();
    }
}

}  // namespace

TiPages::TiPages(platform::Component* owner)
    : TiWinControl(owner), loader_(std::make_unique<TiLoader>()),
      start_transition_(std::make_unique<TiTransitionProperty>()),
      end_transition_(std::make_unique<TiTransitionProperty>()) {}

// Fonts are unregistered before the run folder is removed, since resource fonts were written into
// it.
TiPages::~TiPages() {
    BeginDestruction();
    if (fonts_load_) Swallow("unloading the fonts of the pages", [&] { UnloadFonts(); });
    transition_.reset();
    DeleteTempDir();
}

// A freed control is also dropped from pending_unload_. A component that is not a control casts to
// nullptr, which matches no entry.
void TiPages::Notification(platform::Component* component, platform::Operation operation) {
    TiWinControl::Notification(component, operation);
    if (operation != platform::Operation::Remove) return;
    if (component == director_) director_ = nullptr;
    if (component == start_page_) start_page_ = nullptr;
    if (component == end_page_) end_page_ = nullptr;
    if (component == active_page_) active_page_ = nullptr;
    if (component == next_page_) next_page_ = nullptr;
    if (component == old_page_) old_page_ = nullptr;
    std::erase(pending_unload_, static_cast<platform::Control*>(dynamic_cast<platform::Control*>(component)));
}

void TiPages::SetDirector(TiDirector* director) {
    director_ = director;
    if (director) FreeNotification(director);
}

std::vector<TiPage*> TiPages::ChildPages() const {
    std::vector<TiPage*> pages;
    for (platform::Control* c : Children()) {
        if (auto* page = dynamic_cast<TiPage*>(c)) pages.push_back(page);
    }
    return pages;
}

// Returns the visible page that comes latest in Children order, or nullptr when no page is
// visible.
TiPage* TiPages::LastVisiblePage() const {
    TiPage* last = nullptr;
    for (TiPage* page : ChildPages()) {
        if (page->Visible()) last = page;
    }
    return last;
}

// Ignored while loading and when the page is already active. The old page is made not live and
// hidden, and the new one live and visible; passing nullptr only hides.
void TiPages::SetActivePage(TiPage* page) {
    if (Loading() || page == active_page_) return;
    if (active_page_) {
        active_page_->SetLive(false);
        active_page_->SetVisible(false);
    }
    active_page_ = page;
    if (page) {
        FreeNotification(page);
        page->SetLive(true);
        page->SetVisible(true);
    }
}

// OnFinish is set before Start, so it is in place whenever the transition finishes. running_ lets
// the host paint and invalidate while the transition runs.
void TiPages::RunTransition(std::function<void()> done) {
    transition_->OnFinish = [done = std::move(done)](TiTransition*) { done(); };
    running_ = true;
    transition_->Start();
}

// Runs only once. If there is no start page and no child page, it returns after marking itself
// started. With a start transition, the page is prepared into its buffer and StartDone shows it
// after the transition; otherwise the page is brought to the front and shown at once.
void TiPages::Start() {
    if (started_) return;
    started_ = true;
    old_page_ = nullptr;
    next_page_ = start_page_;
    if (!next_page_) {
        const std::vector<TiPage*> pages = ChildPages();
        if (!pages.empty()) next_page_ = pages.front();
    }
    if (!next_page_) return;
    platform::SetScreenCursor(platform::kHourglassCursor);
    if (start_transition_->Style != tsNone) {
        transition_.reset();
        transition_ = start_transition_->CreateTransition();
        transition_->Host = this;
        if (screenshot_on_start_) {
            // Start from what the screen shows where the page will appear.
            const platform::Point origin = next_page_->ClientToScreen({0, 0});
            // The copy stays alive while the transition uses it as the old picture; StartDone
            // frees it.
            screen_copy_ = std::make_unique<TiBitmap24>();
            CaptureScreen(*screen_copy_, MakeRect(origin.x, origin.y, Width(), Height()));
            transition_->OldPicture = screen_copy_.get();
        }
        platform::SetScreenCursor(kCursorLoading);
        PreparePage(nullptr, next_page_);
        platform::SetScreenCursor(platform::kHourglassCursor);
        transition_->NewPicture = next_page_->Buffer();
        RunTransition([this] { StartDone(); });
        return;
    }
    PreparePage(nullptr, next_page_);
    next_page_->BringToFront();
    next_page_->SetVisible(true);
    PageShown(next_page_);
    platform::SetScreenCursor(kCursorDefault);
}

void TiPages::StartDone() {
    running_ = false;
    screen_copy_.reset();
    if (transition_) transition_->OldPicture = nullptr;
    PageShown(next_page_);
    platform::SetScreenCursor(kCursorDefault);
}

// Does nothing unless some page is visible and the target is a child page. A transition passed in
// takes precedence over the next page's own transition.
void TiPages::ShowPage(TiPage* page, std::unique_ptr<TiTransition> transition) {
    const std::vector<TiPage*> pages = ChildPages();
    TiPage* old_page = LastVisiblePage();
    TiPage* next = std::find(pages.begin(), pages.end(), page) != pages.end() ? page : nullptr;
    if (!old_page || !next) return;
    // Made first: a transition that cannot be made leaves the host as it was.
    std::unique_ptr<TiTransition> next_transition =
        transition ? std::move(transition) : next->Transition().CreateTransition();
    // Both pages are watched, so Notification clears these pointers if a page is freed during the
    // change; the later null checks rely on that.
    old_page_ = old_page;
    next_page_ = next;
    FreeNotification(old_page);
    FreeNotification(next);
    platform::SetScreenCursor(platform::kHourglassCursor);
    transition_.reset();
    transition_ = std::move(next_transition);
    transition_->Host = this;
    Swallow(PageStep(*old_page_, "hiding"), [&] { HidePage(old_page_); });
    transition_->OldPicture = old_page_ ? old_page_->Buffer() : nullptr;
    // PageHidden runs before PreparePage so that pending_unload_ already lists the old page's
    // controls when PreparePage unloads them.
    Swallow(PageStep(*old_page_, "hidden"), [&] { PageHidden(old_page_, next_page_); });
    platform::SetScreenCursor(kCursorLoading);
    Swallow(PageStep(*next_page_, "loading"), [&] { PreparePage(old_page_, next_page_); });
    platform::SetScreenCursor(platform::kHourglassCursor);
    transition_->NewPicture = next_page_ ? next_page_->Buffer() : nullptr;
    RunTransition([this] { TransitionDone(); });
}

// The next page is put on top and made visible, the pictures are released and the old page's
// buffer is freed before the next page is reported as shown.
void TiPages::TransitionDone() {
    running_ = false;
    if (next_page_) {
        next_page_->BringToFront();
        next_page_->SetVisible(true);
    }
    if (transition_) {
        transition_->OldPicture = nullptr;
        transition_->NewPicture = nullptr;
    }
    if (old_page_) old_page_->FreeBuffer();
    if (next_page_) Swallow(PageStep(*next_page_, "shown"), [&] { PageShown(next_page_); });
    platform::SetScreenCursor(kCursorDefault);
}

// Director rules for the page and for everything inside it are removed before the page is
// deactivated.
void TiPages::HidePage(TiPage* page) {
    if (BeforePageHide) Swallow(PageStep(*page, "BeforePageHide"), [&] { BeforePageHide(page); });
    Swallow(PageStep(*page, "hiding"), [&] { page->Hiding(); });
    page->SetLive(false);
    if (director_) {
        director_->RemoveRulesFor(page);
        RemoveRulesBelow(*director_, *page);
    }
    SetActivePage(nullptr);
}

// With a next page, unloading is deferred. The page's framework controls, including borrowed ones,
// are listed before Hidden returns them to their layers. If the next page's Showing borrows one
// again, its parent becomes the next page and PreparePage keeps it loaded. With no next page, as
// at quit, the page unloads at once.
void TiPages::PageHidden(TiPage* page, TiPage* next) {
    if (AfterPageHide) Swallow(PageStep(*page, "AfterPageHide"), [&] { AfterPageHide(page); });
    if (next) {
        pending_unload_.clear();
        for (platform::Control* c : page->Children()) {
            if (dynamic_cast<TiControl*>(c) || dynamic_cast<TiWinControl*>(c)) pending_unload_.push_back(c);
        }
    } else {
        page->Unload();
    }
    Swallow(PageStep(*page, "hidden"), [&] { page->Hidden(); });
}

// Showing comes first, so borrowed controls are already in the next page when the list is
// filtered. Then the old page and the remaining listed controls are unloaded, and the next page is
// loaded through the loader and composed.
void TiPages::PreparePage(TiPage* old_page, TiPage* next) {
    if (BeforePageShow) Swallow(PageStep(*next, "BeforePageShow"), [&] { BeforePageShow(next); });
    Swallow(PageStep(*next, "showing"), [&] { next->Showing(); });
    if (old_page) {
        // Controls of layers the next page shares stay loaded.
        std::erase_if(pending_unload_, [next](platform::Control* c) { return c->Parent() == next; });
        old_page->Unload();
        for (platform::Control* c : pending_unload_) UnloadControl(c);
        pending_unload_.clear();
    }
    next->Load(loader_.get());
    next->Compose();
}

// The page becomes active, live and visible, between AfterPageShow and its own Shown.
void TiPages::PageShown(TiPage* page) {
    if (AfterPageShow) Swallow(PageStep(*page, "AfterPageShow"), [&] { AfterPageShow(page); });
    SetActivePage(page);
    Swallow(PageStep(*page, "shown"), [&] { page->Shown(); });
}

// With an end page that is not the visible one, this runs as a normal page change and the
// application keeps running on the end page. With no end transition or no visible page, it
// finishes at once; otherwise it hides the page and runs the end transition from that page's
// picture to QuitDone.
void TiPages::Quit() {
    next_page_ = nullptr;
    old_page_ = LastVisiblePage();
    if (end_page_ && end_page_ != old_page_) {
        ShowPage(end_page_);
        return;
    }
    platform::SetScreenCursor(platform::kHourglassCursor);
    if (end_transition_->Style == tsNone || !old_page_) {
        QuitDone();
        return;
    }
    HidePage(old_page_);
    transition_.reset();
    transition_ = end_transition_->CreateTransition();
    transition_->Host = this;
    transition_->OldPicture = old_page_->Buffer();
    RunTransition([this] { QuitDone(); });
}

// PageHidden with no next page unloads the page at once. Then every page leaves the director, the
// director stops and the application terminates.
void TiPages::QuitDone() {
    running_ = false;
    if (old_page_) PageHidden(old_page_, nullptr);
    for (TiPage* page : ChildPages()) page->DetachFromDirector();
    if (director_) director_->SetRunning(false);
    platform::SetScreenCursor(kCursorDefault);
    if (platform::Application* app = platform::Application::Current()) app->Terminate();
}

// The walk starts at the control itself and goes up through its parents; it returns nullptr when
// none of them is a pages host.
TiPages* TiPages::PagesOf(const platform::Control* control) {
    for (const platform::Control* c = control; c; c = c->Parent()) {
        if (auto* pages = dynamic_cast<const TiPages*>(c)) return const_cast<TiPages*>(pages);
    }
    return nullptr;
}

bool TiPages::OpenURLFor(const platform::Control* control, const std::string& address) {
    // A browser comes up over the desktop in its own display mode.
    if (auto* form = dynamic_cast<TiForm*>(control ? control->ParentForm() : nullptr))
        form->SetResolution(rOriginal);
    return OpenURL(address);
}

// Only a running transition paints the window; otherwise nothing is drawn.
void TiPages::PaintToWindow(platform::DeviceContext& dc) {
    if (running_ && transition_) transition_->PaintToWindow(dc);
}

bool TiPages::Opaque() const { return running_ && transition_ && transition_->WindowFormOpaque(); }

// Wheel messages go only to the active page and are dropped when there is none.
void TiPages::MouseWheel(const platform::MouseMessage& m) {
    if (active_page_) active_page_->MouseWheel(m);
}

// The host has nothing of its own to show: only a running transition
// repaints its window.
void TiPages::InvalidateLocal(const TiRect& rect) {
    if (running_) TiWinControl::InvalidateLocal(rect);
}

void TiPages::Invalidate() {
    if (running_) TiWinControl::Invalidate();
}

void TiPages::GlobalMouseMove(TiContainer* sender, uint32_t shift, int x, int y) {
    if (OnGlobalMouseMove) OnGlobalMouseMove(sender, shift, x, y);
}

// Global presses and releases are reported as the left button with no shift state.
void TiPages::GlobalMouseDown(TiContainer* sender, int x, int y) {
    if (OnGlobalMouseDown) OnGlobalMouseDown(sender, platform::MouseButton::Left, 0, x, y);
}

void TiPages::GlobalMouseUp(TiContainer* sender, int x, int y) {
    if (OnGlobalMouseUp) OnGlobalMouseUp(sender, platform::MouseButton::Left, 0, x, y);
}

void TiPages::EnsureTempDir() {
    // A private folder named after this run, so that a later start can clear
    // it away should this run be killed.
    if (temp_dir_.empty()) temp_dir_ = platform::CreateRunDirectory();
}

void TiPages::DeleteTempDir() {
    if (temp_dir_.empty()) return;
    platform::RemoveRunDirectory(temp_dir_);
    temp_dir_.clear();
}

// A line starting with "res:", in any case, maps to the run folder followed by the resource name,
// and the folder is created on first use. Other lines go through the loader's name mapping and are
// then resolved. For example, "RES:Title.ttf" becomes the run folder followed by "Title.ttf".
std::string TiPages::FontFileFor(const std::string& line) {
    if (LowerText(LeftText(line, 4)) == "res:") {
        EnsureTempDir();
        return temp_dir_ + line.substr(4);
    }
    return platform::ResolvePath(loader_->FileNameFor(line));
}

// Blank lines are skipped. A resource font is written into the run folder before it is registered.
// A missing resource throws FileOpenError at that line, and fonts registered before it stay
// registered.
void TiPages::LoadFonts() {
    for (const std::string& line : fonts_.Items()) {
        if (line.empty()) continue;
        const std::string path = FontFileFor(line);
        if (LowerText(LeftText(line, 4)) == "res:") {
            const auto blob = platform::FindResource(line.substr(4));
            if (!blob) throw platform::FileOpenError("Cannot find the resource \"" + line.substr(4) + "\"");
            platform::WriteFileBytes(path, *blob);
        }
        platform::RegisterFontFile(path);
    }
}

// Resource lines are skipped when no run folder exists, since no font was written then, and
// FontFileFor would otherwise create the folder.
void TiPages::UnloadFonts() {
    for (const std::string& line : fonts_.Items()) {
        if (line.empty()) continue;
        if (LowerText(LeftText(line, 4)) == "res:" && temp_dir_.empty()) continue;
        platform::UnregisterFontFile(FontFileFor(line));
    }
}

// The old list is unloaded before it is replaced, so while FontsLoad is set, the registered fonts
// follow the current list.
void TiPages::SetFonts(const TiStrings& fonts) {
    if (fonts_load_) UnloadFonts();
    fonts_.Clear();
    for (const std::string& s : fonts.Items()) fonts_.Add(s);
    if (fonts_load_) LoadFonts();
}

void TiPages::SetFontsLoad(bool value) {
    fonts_load_ = value;
    if (value) LoadFonts();
}
