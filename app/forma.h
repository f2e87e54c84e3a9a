#pragma once
// TiForma: the presentation's main window. Its scene (pages, layers and
// controls) is read from a declaration at construction; its handlers give
// the scene its behaviour: the project pages filled from the project file,
// the sliding groups, the front and back views with the mini view that
// swaps them, the rotation, dragging the window, the exit and the colour
// configurator.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/configurator.h"
#include "app/picture_saver.h"
#include "controls/form.h"
#include "platform/class_registry.h"
#include "platform/color.h"

class TiChrome;
class TiEffectButtonAbstract;
class TiEffectGroup;
class TiEffectSlideShow;
class TiEffectText;
class TiPage;
class TiPages;
class TiProjekt;
namespace platform {
class Timer;
}

class TiForma : public TiForm {
public:
    struct Options {
        std::string settings_key = kSettingsKey;
        // False lets several presentations run in one process (tests).
        bool single_instance = true;
    };

    // Builds the scene from the declaration text (file names the source in
    // error messages) with the classes of registry, then runs iFormCreate.
    TiForma(const std::string& scene_text, const std::string& file, const platform::ClassRegistry& registry,
            Options options);
    ~TiForma() override;

    platform::NotifyEvent OnCreate;
    platform::NotifyEvent OnDestroy;
    platform::NotifyEvent OnResize;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // The window's ground, under the page hosts.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

    TiPages* Pages() const { return pages_; }
    TiPages* FramePages() const { return frame_pages_; }
    Configurator& Colours() { return *configurator_; }
    const TiProjekt* ShownProject() const { return shown_project_; }
    int CurrentMode() const { return current_mode_; }

    void ShowProject();
    void SetUpViews();
    void SetUpRotation();
    void SwitchMode(int mode);

    // Names of the groups hidden, their running transition dropped, and of
    // the buttons released whenever a project is shown; the scene lists
    // them and they are found once the scene is read.
    const std::vector<std::string>& ResetGroups() const { return reset_group_names_; }
    void SetResetGroups(const std::vector<std::string>& names) { reset_group_names_ = names; }
    const std::vector<std::string>& ResetButtons() const { return reset_button_names_; }
    void SetResetButtons(const std::vector<std::string>& names) { reset_button_names_ = names; }

    void SetBounds(int left, int top, int width, int height) override;

    // The handlers, by the names the scene binds them to.
    void iFormCreate();
    void iFormDestroy();
    void iFormResize();
    void iFormBeforeStart();

private:
    template <class T>
    T* Find(const std::string& name) const;
    platform::HandlerTable Handlers();
    void FindControls();
    void projekt_show_before();
    void projekt_show_after();
    void SlideInModeGroups();
    void eject_show_before(TiPage* page);
    void eject_show_after(TiPage* page);
    void menu_click();
    void widok_mini_przycisk_click(platform::MouseButton button);
    void obrot_ontimer();
    void obrot_animacja_click();
    void obrot_klatka_click();
    void ramka_mouse_down(platform::MouseButton button);
    void ramka_mouse_move();
    void ramka_mouse_up(platform::MouseButton button);
    void header_exit_click();
    // Escape, Ctrl+Q and Ctrl+W end the program as the exit button does.
    void form_key_down(int key, platform::ShiftState shift);
    void StepRotation(int delta);
    // The turntable's timer runs in the rotation mode while a play button
    // is down, and at no other time.
    void UpdateRotationTimer();

    Options options_;
    std::string caption_;
    TColor color_ = clBtnFace;
    TiPages* pages_ = nullptr;
    TiPages* frame_pages_ = nullptr;
    std::unique_ptr<Configurator> configurator_;
    std::unique_ptr<PictureSaver> picture_saver_;
    const TiProjekt* shown_project_ = nullptr;
    const TiProjekt* selected_project_ = nullptr;
    int current_mode_ = 0;
    bool slide_in_waiting_ = false;  // the first project was shown before the window
    int previous_mode_ = 0;
    std::array<std::vector<TiEffectGroup*>, 7> mode_groups_;
    std::vector<std::string> reset_group_names_;
    std::vector<std::string> reset_button_names_;
    std::vector<TiEffectGroup*> reset_groups_;
    std::vector<TiEffectButtonAbstract*> reset_buttons_;
    std::string project_dir_ = "i\\projekt\\";
    bool dragging_ = false;
    // At the press that started a drag: where the window and the pointer
    // were on the screen.
    platform::Point drag_window_start_{};
    platform::Point drag_pointer_start_{};
    bool destroyed_ = false;

    TiChrome* widok_chrome_ = nullptr;
    TiChrome* widok_mini_chrome_ = nullptr;
    TiChrome* obrot_chrome_ = nullptr;
    TiEffectSlideShow* widok_mini_podpis_ = nullptr;
    TiEffectButtonAbstract* menu_widok_ = nullptr;
    TiEffectButtonAbstract* menu_obrot_ = nullptr;
    TiEffectButtonAbstract* obrot_stop_ = nullptr;
    TiEffectButtonAbstract* obrot_lewo_ = nullptr;
    TiEffectButtonAbstract* obrot_prawo_ = nullptr;
    TiEffectButtonAbstract* klatka_lewo_ = nullptr;
    TiEffectButtonAbstract* klatka_prawo_ = nullptr;
    TiEffectText* nazwa_tekst_ = nullptr;
    TiEffectText* autor_tekst_ = nullptr;
    platform::Timer* obrot_timer_ = nullptr;
};

// Registers TiForma with its own properties and events (after the framework's classes).
void RegisterFormaClasses(platform::ClassRegistry& registry);
