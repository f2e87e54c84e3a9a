#pragma once
// TiEffectSlideShow: one picture out of a list of files. Choosing a picture
// (FileActive) switches at once; stepping on by itself, every ShowInterval
// while ShowAuto holds and the control is active, goes through a transition
// made from TransitionNext and drawn into the page picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/transition.h"
#include "effects/effect_control.h"
#include "resources/strings.h"

namespace platform {
class Timer;
}

class TiEffectSlideShow : public TiEffectControl {
public:
    explicit TiEffectSlideShow(platform::Component* owner = nullptr);
    ~TiEffectSlideShow() override;

    // After a transition ended and its picture became the shown one.
    platform::NotifyEvent AfterBitmapChange;
    // After FileActive changed.
    platform::NotifyEvent AfterActiveChange;

    const TiStrings& FileNames() const { return file_names_; }
    // Copies the list; a loaded control loads its pictures again at once.
    void SetFileNames(const TiStrings& names);
    uint16_t FileActive() const { return file_active_; }
    // Wraps around the number of files; shows the picture at once.
    void SetFileActive(uint16_t index);
    TiTransitionProperty& TransitionNext() { return transition_next_; }
    // Kept with the control; nothing here uses it.
    TiTransitionProperty& TransitionPrev() { return transition_prev_; }
    bool ShowAuto() const { return show_auto_; }
    void SetShowAuto(bool value);
    uint32_t ShowInterval() const;
    void SetShowInterval(uint32_t interval);
    bool LoadAll() const { return load_all_; }
    void SetLoadAll(bool value) { load_all_ = value; }

    // The shown picture (nullptr for none) and whether a transition runs.
    const TiBitmap24* Current() const { return current_; }
    bool Running() const { return running_; }
    // The running or last transition, nullptr when none.
    TiTransition* Transition() const { return transition_.get(); }

    // One step on through TransitionNext, as the timer does it.
    void StepOn();

    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;
    void Shown() override;
    void Hiding() override;

private:
    std::unique_ptr<TiBitmap24> LoadPicture(uint16_t index, TiLoader* loader) const;
    // The picture at index: LoadAll's entry, or else (when load is set) the
    // file loaded now, which owned then holds.
    TiBitmap24* PictureAt(uint16_t index, bool load, std::unique_ptr<TiBitmap24>& owned) const;
    // Makes picture (owned when owned is set) the shown one.
    void SetCurrent(TiBitmap24* picture, std::unique_ptr<TiBitmap24> owned);
    void StartTransition(TiBitmap24* target, std::unique_ptr<TiBitmap24> owned,
                         std::unique_ptr<TiTransition> transition);
    void EndTransition();
    // Ends a running transition and destroys the transition object.
    void DropTransition();
    void FreePictures();
    void LoadPictures(TiLoader* loader);
    void UpdateTimer(bool on);

    TiStrings file_names_;
    uint16_t file_active_ = 0;
    // With LoadAll: every picture, nullptr entries for absent ones.
    std::vector<std::unique_ptr<TiBitmap24>> pictures_;
    bool pictures_loaded_ = false;
    TiTransitionProperty transition_next_;
    TiTransitionProperty transition_prev_;
    std::unique_ptr<TiTransition> transition_;
    bool running_ = false;
    std::unique_ptr<platform::Timer> show_timer_;
    bool show_auto_ = false;
    bool load_all_ = false;
    // The shown picture; current_owned_ holds it when it is not one of
    // pictures_.
    TiBitmap24* current_ = nullptr;
    std::unique_ptr<TiBitmap24> current_owned_;
    // The running transition's target when loaded for it.
    std::unique_ptr<TiBitmap24> target_owned_;
    // Pictures replaced while a transition still draws from them; freed
    // when no transition runs any more.
    std::vector<std::unique_ptr<TiBitmap24>> retired_;
};
