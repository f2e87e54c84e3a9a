/*
 * Shows one picture from a file list and moves between pictures either at once (SetFileActive) or
 * through a transition (StepOn, which the timer also calls). With LoadAll, LoadPictures fills
 * pictures_ once and other code only points into it. Without it, each picture is loaded when
 * needed and held in an owner: current_owned_ for the shown one, target_owned_ for a transition's
 * target, and retired_ for old pictures a running transition may still read. StartTransition gives
 * the transition raw pointers to the current and target pictures. The transition's OnFinish calls
 * EndTransition, which makes the target current. Load, Unload, Shown and Hiding tie picture memory
 * and the timer to the control's life.
 */
#include "effects/effect_slide_show.h"

#include "pixel/bitmap.h"
#include "pixel/effect_bitmap.h"
#include "platform/timer.h"

TiEffectSlideShow::TiEffectSlideShow(platform::Component* owner)
    : TiEffectControl(owner), show_timer_(std::make_unique<platform::Timer>()) {
    show_timer_->SetEnabled(false);
    show_timer_->SetInterval(1000);
    // The timer only steps an active control; Shown and Hiding also switch it on and off.
    show_timer_->OnTimer = [this](platform::Timer*) {
        if (IsActive()) StepOn();
    };
}

// The transition goes before the pictures it may still point at.
TiEffectSlideShow::~TiEffectSlideShow() {
    // The timer goes first, so its callback, which captures this, cannot reach StepOn while the
    // other members are being freed.
    show_timer_.reset();
    transition_.reset();
}

void TiEffectSlideShow::SetFileNames(const TiStrings& names) {
    file_names_ = names;
    // Reload, also for a control that keeps its pictures (LoadCache): the
    // new names must show.
    if (!Loaded()) return;
    // The transition points at pictures that FreePictures is about to free, so it is dropped
    // first.
    DropTransition();
    FreePictures();
    LoadPictures(FindLoader());
    Invalidate();
}

std::unique_ptr<TiBitmap24> TiEffectSlideShow::LoadPicture(uint16_t index, TiLoader* loader) const {
    if (index >= file_names_.Count()) return nullptr;
    return LoadPictureOrNothing<TiBitmap24>(loader, file_names_[index]);
}

TiBitmap24* TiEffectSlideShow::PictureAt(uint16_t index, bool load, std::unique_ptr<TiBitmap24>& owned) const {
    // A LoadAll entry leaves owned empty, so pictures_ keeps ownership. Otherwise, when load is
    // set, the caller owns a fresh load.
    if (load_all_ && pictures_loaded_) return index < pictures_.size() ? pictures_[index].get() : nullptr;
    if (!load) return nullptr;
    owned = LoadPicture(index, FindLoader());
    return owned.get();
}

void TiEffectSlideShow::SetCurrent(TiBitmap24* picture, std::unique_ptr<TiBitmap24> owned) {
    if (current_owned_) {
        // A running transition may still draw from the old picture.
        if (running_ && transition_ && transition_->OldPicture == current_owned_.get()) {
            retired_.push_back(std::move(current_owned_));
        } else {
            current_owned_.reset();
        }
    }
    // Pictures from pictures_ arrive with owned empty, so current_owned_ stays empty for them.
    current_owned_ = std::move(owned);
    current_ = picture;
}

void TiEffectSlideShow::SetFileActive(uint16_t index) {
    const int count = file_names_.Count();
    // With no files the index is ignored and the picture is cleared; AfterActiveChange still
    // fires.
    if (count == 0) {
        file_active_ = 0;
        SetCurrent(nullptr, nullptr);
    } else {
        // This compares the unwrapped index. With 3 files and file 1 shown, index 4 gets past the
        // check, wraps to 1 and loads that picture again.
        if (index == file_active_) return;
        file_active_ = static_cast<uint16_t>(index % count);
        std::unique_ptr<TiBitmap24> owned;
        // With LoadAll but nothing loaded yet, nothing loads and current_ becomes nullptr until
        // LoadPictures sets it.
        TiBitmap24* picture = PictureAt(file_active_, !load_all_, owned);
        SetCurrent(picture, std::move(owned));
        Invalidate();
    }
    if (AfterActiveChange) AfterActiveChange(this);
}

void TiEffectSlideShow::StepOn() {
    // A tick during a running transition is lost, not queued.
    if (running_) return;
    const int count = file_names_.Count();
    if (count == 0) return;
    // Wraps to the first file after the last: with 3 files, 2 goes to 0.
    file_active_ = file_active_ + 1 >= count ? 0 : static_cast<uint16_t>(file_active_ + 1);
    std::unique_ptr<TiTransition> transition = transition_next_.CreateTransition();
    std::unique_ptr<TiBitmap24> owned;
    TiBitmap24* target = PictureAt(file_active_, true, owned);
    StartTransition(target, std::move(owned), std::move(transition));
    if (AfterActiveChange) AfterActiveChange(this);
}

void TiEffectSlideShow::StartTransition(TiBitmap24* target, std::unique_ptr<TiBitmap24> owned,
                                        std::unique_ptr<TiTransition> transition) {
    // StepOn returns while running_ is set, so this can only be a finished transition; it is
    // destroyed before the new one replaces it.
    if (transition_) {
        DropTransition();
        Invalidate();
    }
    transition->Host = this;
    transition->OldPicture = current_;
    transition->NewPicture = target;
    transition->OnFinish = [this](TiTransition*) { EndTransition(); };
    target_owned_ = std::move(owned);
    transition_ = std::move(transition);
    // This is set before Start, so a transition that finished inside Start would leave running_
    // false through EndTransition.
    running_ = true;
    transition_->Start();
}

void TiEffectSlideShow::EndTransition() {
    // Cleared before SetCurrent, so the old owned picture is freed there instead of being retired.
    running_ = false;
    retired_.clear();
    // transition_ stays after it ends, so Transition() can still return it.
    SetCurrent(transition_->NewPicture, std::move(target_owned_));
    // The last step of a style may not be the whole new picture (a plain
    // transition draws nothing at all): show the picture itself now.
    Invalidate();
    if (AfterBitmapChange) AfterBitmapChange(this);
}

void TiEffectSlideShow::DropTransition() {
    if (!transition_) return;
    // Ending a running transition still makes its target current and fires AfterBitmapChange.
    if (running_) EndTransition();
    transition_.reset();
    running_ = false;
}

void TiEffectSlideShow::Paint(TiBitmap24& target) {
    if (transition_ && running_) {
        transition_->PaintInto(target, BoundsRect());
    } else if (current_) {
        current_->CopyTo(target, Left(), Top());
    } else if (load_all_ && file_active_ < pictures_.size() && pictures_[file_active_]) {
        pictures_[file_active_]->CopyTo(target, Left(), Top());
    }
}

void TiEffectSlideShow::LoadPictures(TiLoader* loader) {
    if (load_all_) {
        // There is one entry per name, nullptr included, so indices match file_names_.
        for (uint16_t i = 0; i < file_names_.Count(); ++i) pictures_.push_back(LoadPicture(i, loader));
        pictures_loaded_ = true;
        SetCurrent(file_active_ < pictures_.size() ? pictures_[file_active_].get() : nullptr, nullptr);
    } else if (file_active_ < file_names_.Count() && !file_names_[file_active_].empty()) {
        std::unique_ptr<TiBitmap24> picture = LoadPicture(file_active_, loader);
        TiBitmap24* shown = picture.get();
        SetCurrent(shown, std::move(picture));
    }
}

void TiEffectSlideShow::Load(TiLoader* loader) {
    if (Loaded()) return;
    LoadPictures(loader);
    TiEffectControl::Load(loader);
}

// With pictures_loaded_ false, PictureAt loads single files until LoadPictures runs again.
void TiEffectSlideShow::FreePictures() {
    current_ = nullptr;
    current_owned_.reset();
    target_owned_.reset();
    retired_.clear();
    pictures_.clear();
    pictures_loaded_ = false;
}

void TiEffectSlideShow::Unload() {
    if (!MayUnload()) return;
    TiEffectControl::Unload();
    // As in SetFileNames, the transition goes before the pictures it points at.
    DropTransition();
    FreePictures();
}

void TiEffectSlideShow::UpdateTimer(bool on) { show_timer_->SetEnabled(on); }

void TiEffectSlideShow::SetShowAuto(bool value) {
    show_auto_ = value;
    // An inactive control leaves the timer alone; Shown starts it later.
    if (IsActive()) UpdateTimer(value);
}

uint32_t TiEffectSlideShow::ShowInterval() const { return show_timer_->Interval(); }

void TiEffectSlideShow::SetShowInterval(uint32_t interval) { show_timer_->SetInterval(interval); }

void TiEffectSlideShow::Shown() {
    TiEffectControl::Shown();
    UpdateTimer(show_auto_);
}

void TiEffectSlideShow::Hiding() {
    TiEffectControl::Hiding();
    UpdateTimer(false);
}
