/*
 * Implements the concrete actions. Position, size and scroll share one stepping path in
 * TiActionPosition. Prepare measures the straight-line distance between the snapshot's pair and
 * the end pair, lays one tween along it and splits its speed and acceleration between the axes.
 * ApplyStep then evaluates that motion at each tick and hands the rounded pair to WritePair, which
 * each kind overrides to reach left and top, width and height, or the scroll offsets. The alpha
 * action runs a one-dimensional tween on its amount and writes it to the target's masks.
 */
#include "animation/action_controls.h"

#include <cmath>

#include "controls/alpha_masked.h"
#include "controls/control.h"
#include "pixel/effect.h"

// --- position, and through ReadPair/WritePair size and scroll ---

TiActionPosition::TiActionPosition(platform::Component* owner) : TiAction(owner) {}

// Any platform control is accepted. Size inherits this test, while scroll narrows it to framework
// controls.
bool TiActionPosition::Accepts(const platform::Persistent* object) const {
    return dynamic_cast<const platform::Control*>(object) != nullptr;
}

// With no control as the target, the pair reads as zero.
void TiActionPosition::ReadPair(int& x, int& y) const {
    const auto* control = dynamic_cast<const platform::Control*>(ActionFor());
    x = control ? control->Left() : 0;
    y = control ? control->Top() : 0;
}

void TiActionPosition::WritePair(int x, int y) {
    if (auto* control = dynamic_cast<platform::Control*>(ActionFor()))
        control->SetBounds(x, y, control->Width(), control->Height());
}

// Capture goes through ReadPair, so each derived kind captures its own pair. On the snapshot this
// records the start values of the run.
void TiActionPosition::Capture() { ReadPair(x_, y_); }

void TiActionPosition::ApplyNow() {
    if (auto* control = dynamic_cast<platform::Control*>(ActionFor())) {
        control->SetLeft(x_);
        control->SetTop(y_);
    }
}

std::string TiActionPosition::Description() const { return "po\xB3o\xBF" "enie"; }

std::unique_ptr<TiAction> TiActionPosition::CreateBlank() const { return std::make_unique<TiActionPosition>(); }

void TiActionPosition::Prepare() {
    TiAction::Prepare();
    const auto& start = static_cast<const TiActionPosition&>(*Snapshot());
    // The differences are taken in doubles, so subtracting two extreme ints cannot overflow.
    const double dx = static_cast<double>(x_) - start.x_;
    const double dy = static_cast<double>(y_) - start.y_;
    // For a move from (0, 0) to (30, 40) the length is 50. With tsSpeed, Speed 10 and no easing,
    // the tween starts at 10 per tick over 5 steps, which gives the x axis 6 per tick and the y
    // axis 8 per tick.
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        SetStepCount(0);  // nothing to move, nothing written
        return;
    }
    // The profile runs along the distance; each axis takes its share.
    const TiTween tween = ComputeTween(length, 0);
    speed_x_ = dx * tween.start_speed / length;
    speed_y_ = dy * tween.start_speed / length;
    acceleration_x_ = dx * tween.acceleration / length;
    acceleration_y_ = dy * tween.acceleration / length;
    SetStepCount(tween.steps);
}

void TiActionPosition::ApplyStep() {
    const unsigned k = StepsDone();
    // The last step writes the exact end pair rather than the formula's value, so rounding or
    // acceleration error never leaves the target short of the end.
    if (k >= StepCount()) {
        WritePair(x_, y_);
        return;
    }
    const auto& start = static_cast<const TiActionPosition&>(*Snapshot());
    // Each axis is its start plus the tween's distance at step k, rounded to even. With start 0
    // and speed 6, steps 1 to 4 write 6, 12, 18 and 24, and step 5 writes the end value 30.
    const double kk = k;
    WritePair(RoundEven(start.x_ + speed_x_ * kk + acceleration_x_ * kk * kk / 2),
              RoundEven(start.y_ + speed_y_ * kk + acceleration_y_ * kk * kk / 2));
}

void TiActionSize::ReadPair(int& x, int& y) const {
    const auto* control = dynamic_cast<const platform::Control*>(ActionFor());
    x = control ? control->Width() : 0;
    y = control ? control->Height() : 0;
}

void TiActionSize::WritePair(int x, int y) {
    // Left and top are kept; only the extent changes.
    if (auto* control = dynamic_cast<platform::Control*>(ActionFor()))
        control->SetBounds(control->Left(), control->Top(), x, y);
}

void TiActionSize::ApplyNow() {
    if (auto* control = dynamic_cast<platform::Control*>(ActionFor())) {
        control->SetWidth(X());
        control->SetHeight(Y());
    }
}

std::string TiActionSize::Description() const { return "rozmiar"; }

std::unique_ptr<TiAction> TiActionSize::CreateBlank() const { return std::make_unique<TiActionSize>(); }

bool TiActionScroll::Accepts(const platform::Persistent* object) const {
    // Scroll needs the framework's TiControl, which is the class that carries the scroll offsets.
    return dynamic_cast<const TiControl*>(object) != nullptr;
}

void TiActionScroll::ReadPair(int& x, int& y) const {
    const auto* control = dynamic_cast<const TiControl*>(ActionFor());
    x = control ? control->ScrollX() : 0;
    y = control ? control->ScrollY() : 0;
}

void TiActionScroll::WritePair(int x, int y) {
    if (auto* control = dynamic_cast<TiControl*>(ActionFor())) {
        control->SetScrollX(x);
        control->SetScrollY(y);
    }
}

void TiActionScroll::ApplyNow() { WritePair(X(), Y()); }

std::string TiActionScroll::Description() const { return "przewijanie"; }

std::unique_ptr<TiAction> TiActionScroll::CreateBlank() const { return std::make_unique<TiActionScroll>(); }

// --- alpha ---

TiEffectMask* AlphaMaskOf(platform::Persistent* object) {
    // An object that is not alpha-masked has no mask, and the alpha action then refuses it.
    const auto* masked = dynamic_cast<const TiAlphaMasked*>(object);
    return masked ? masked->AlphaMask() : nullptr;
}

std::vector<TiEffectMask*> AlphaMasksToWrite(platform::Persistent* object) {
    const auto* masked = dynamic_cast<const TiAlphaMasked*>(object);
    // Reading uses the single mask, while writing goes to all of them, so every mask of the target
    // receives the same value.
    return masked ? masked->AlphaMasks() : std::vector<TiEffectMask*>{};
}

TiActionAlpha::TiActionAlpha(platform::Component* owner) : TiAction(owner) {}

bool TiActionAlpha::Accepts(const platform::Persistent* object) const {
    // The const is cast away only to reuse AlphaMaskOf, which reads the object through a const
    // pointer.
    return AlphaMaskOf(const_cast<platform::Persistent*>(object)) != nullptr;
}

void TiActionAlpha::Capture() {
    // Without a mask, the amount keeps its previous value.
    if (TiEffectMask* mask = AlphaMaskOf(ActionFor())) amount_ = mask->Alpha();
}

void TiActionAlpha::WriteAlpha(int value) {
    // Taken as a byte, as the mask stores it.
    for (TiEffectMask* mask : AlphaMasksToWrite(ActionFor())) mask->SetAlpha(static_cast<uint8_t>(value));
}

void TiActionAlpha::ApplyNow() { WriteAlpha(amount_); }

std::string TiActionAlpha::Description() const { return "prze\x9F" "roczysto\x9C\xE6"; }

std::unique_ptr<TiAction> TiActionAlpha::CreateBlank() const { return std::make_unique<TiActionAlpha>(); }

void TiActionAlpha::Prepare() {
    TiAction::Prepare();
    // The tween runs from the snapshot's amount, which is the mask's alpha at the start, to the
    // end amount. For example, 255 down to 0 with tsTime, Time 5 and no easing moves -51 per tick.
    tween_ = ComputeTween(amount_, static_cast<const TiActionAlpha&>(*Snapshot()).amount_);
    // Unlike position, a zero distance here still gives at least one step, so the end amount is
    // always written.
    SetStepCount(tween_.steps);
}

void TiActionAlpha::ApplyStep() {
    const unsigned k = StepsDone();
    // The last step writes the exact amount. Earlier steps round the snapshot's amount plus the
    // tween's distance.
    if (k >= StepCount()) {
        WriteAlpha(amount_);
        return;
    }
    WriteAlpha(RoundEven(static_cast<const TiActionAlpha&>(*Snapshot()).amount_ + tween_.At(k)));
}
