#pragma once
// TiPages: the host of a set of pages. It shows one page at a time and
// changes pages with a transition: the old page is hidden and gives back
// its borrowed layers, the next page borrows its layers, is loaded and
// composed while still hidden, the transition runs between the two
// pictures, and the next page is shown. It owns the loader its pages use,
// registers the fonts the presentation brings, keeps a temporary directory
// and ends the presentation.
#include <memory>
#include <string>
#include <vector>

#include "controls/page.h"
#include "controls/win_control.h"
#include "platform/host.h"
#include "resources/loader.h"
#include "resources/strings.h"

class TiBitmap24;
class TiDirector;
class TiTransition;
class TiTransitionProperty;

// What a host's Pages property holds: nothing. It is a design-time aid
// for editing the pages, kept so that declarations naming it are read.
class TiPagesProperty : public platform::Persistent {};

class TiPages : public TiWinControl, public TiHost {
public:
    explicit TiPages(platform::Component* owner = nullptr);
    ~TiPages() override;

    TiPage* ActivePage() const { return active_page_; }
    void SetActivePage(TiPage* page);
    TiPage* NextPage() const { return next_page_; }
    TiLoader& Loader() const { return *loader_; }
    bool ScreenShotOnStart() const { return screenshot_on_start_; }
    void SetScreenShotOnStart(bool value) { screenshot_on_start_ = value; }
    TiPage* StartPage() const { return start_page_; }
    void SetStartPage(TiPage* page) { start_page_ = page; }
    TiPage* EndPage() const { return end_page_; }
    void SetEndPage(TiPage* page) { end_page_ = page; }
    TiTransitionProperty& StartTransition() const { return *start_transition_; }
    TiPagesProperty& Pages() { return pages_property_; }
    TiTransitionProperty& EndTransition() const { return *end_transition_; }
    TiDirector* Director() const { return director_; }
    void SetDirector(TiDirector* director);
    const TiStrings& Fonts() const { return fonts_; }
    void SetFonts(const TiStrings& fonts);
    bool FontsLoad() const { return fonts_load_; }
    void SetFontsLoad(bool value);

    TiPageNotify BeforePageHide;
    TiPageNotify BeforePageShow;
    TiPageNotify AfterPageHide;
    TiPageNotify AfterPageShow;
    platform::MouseMoveEvent OnGlobalMouseMove;
    platform::MouseEvent OnGlobalMouseDown;
    platform::MouseEvent OnGlobalMouseUp;

    void Start();
    void ShowPage(TiPage* page, std::unique_ptr<TiTransition> transition = nullptr);
    void Quit();
    bool Running() const { return running_; }
    bool Started() const { return started_; }
    TiTransition* RunningTransition() const { return transition_.get(); }

    static TiPages* PagesOf(const platform::Control* control);
    // Opens an address for a control (the main window back on the desktop's
    // own display mode first).
    static bool OpenURLFor(const platform::Control* control, const std::string& address);

    const std::string& TempDir() const { return temp_dir_; }
    void EnsureTempDir();
    void DeleteTempDir();
    void LoadFonts();
    void UnloadFonts();

    // Host services for the controls inside.
    TiLoader* HostLoader() override { return loader_.get(); }
    TiDirector* HostDirector() override { return director_; }
    void GlobalMouseMove(TiContainer* sender, uint32_t shift, int x, int y) override;
    void GlobalMouseDown(TiContainer* sender, int x, int y) override;
    void GlobalMouseUp(TiContainer* sender, int x, int y) override;

    void PaintToWindow(platform::DeviceContext& dc) override;
    // Opaque while a transition runs whose window form shows the host's
    // part on its own (keeping the old page where it draws nothing).
    // Otherwise the host has nothing of its own to show: its visible page
    // covers it, or without one, what lies beneath it shows.
    bool Opaque() const override;
    void MouseWheel(const platform::MouseMessage& m) override;
    void InvalidateLocal(const TiRect& rect) override;
    void Invalidate() override;

protected:
    void Notification(platform::Component* component, platform::Operation operation) override;

private:
    std::vector<TiPage*> ChildPages() const;
    TiPage* LastVisiblePage() const;
    void HidePage(TiPage* page);
    void PageHidden(TiPage* page, TiPage* next);
    void PreparePage(TiPage* old_page, TiPage* next);
    void PageShown(TiPage* page);
    void TransitionDone();
    void StartDone();
    void QuitDone();
    void RunTransition(std::function<void()> done);
    std::string FontFileFor(const std::string& line);

    std::unique_ptr<TiLoader> loader_;
    std::unique_ptr<TiTransitionProperty> start_transition_;
    TiPagesProperty pages_property_;
    std::unique_ptr<TiTransitionProperty> end_transition_;
    TiPage* active_page_ = nullptr;
    TiPage* old_page_ = nullptr;
    TiPage* next_page_ = nullptr;
    TiPage* start_page_ = nullptr;
    TiPage* end_page_ = nullptr;
    TiDirector* director_ = nullptr;
    bool screenshot_on_start_ = false;
    std::unique_ptr<TiTransition> transition_;
    std::unique_ptr<TiBitmap24> screen_copy_;
    bool running_ = false;
    bool started_ = false;
    std::vector<platform::Control*> pending_unload_;
    std::string temp_dir_;
    TiStrings fonts_;
    bool fonts_load_ = false;
};
