#pragma once
// Page transitions: a transition animates from an old picture to a new one
// over a number of director ticks, drawn either straight into a window
// (PaintToWindow) or into a bitmap rectangle (PaintInto). Its rule steps it
// once per tick; OnFinish is called once, in the tick that finds the last
// step done.
#include <functional>
#include <memory>

#include "controls/rule.h"
#include "platform/color.h"
#include "platform/device_context.h"
#include "platform/persistent.h"
#include "platform/rect.h"

class TiBitmap24;
class TiTransition;

enum TiTransitionStyle {
    tsNone,
    tsPush,
    tsEject,
    tsHide,
    tsCover,
    tsCoverTwice,
    tsLines,
    tsAlpha,
    tsColor,
    tsTile,
    tsTileSmooth,
    tsRandom
};
enum TiDirection { idLeft, idTop, idRight, idBottom };

// The published settings a page, a pages host or a slide show carries.
class TiTransitionProperty : public platform::Persistent {
public:
    TiTransitionStyle Style = tsNone;
    TiDirection Direction = idLeft;
    TColor Color = 0;
    int Size = 10;
    int Steps = 20;
    int Length = 10;
    int Fading = 3;

    // A new transition of the style, owned by the caller, made by the
    // installed maker.
    std::unique_ptr<TiTransition> CreateTransition() const;
};

// The transitions of the styles come from the animation layer, which
// installs its maker at start; without one only tsNone can be made.
using TiTransitionMaker = std::unique_ptr<TiTransition> (*)(const TiTransitionProperty&);
void SetTransitionMaker(TiTransitionMaker maker);

// Steps a started transition; the transition takes it out as it stops or
// dies.
class TiTransitionRule : public TiRule {
public:
    explicit TiTransitionRule(TiTransition& transition) : transition_(transition) {}
    bool Tick() override;
    void Start() override;
    void Stop() override {}
    bool RefersTo(const platform::Persistent*) const override { return false; }

private:
    TiTransition& transition_;
};

class TiTransition : public TiPersistent {
public:
    TiTransition();
    ~TiTransition() override;

    int Steps() const { return steps_; }
    void SetSteps(int steps) { steps_ = steps; }
    int Step() const { return step_; }
    // Stores the step and repaints the host; styles that render per step
    // override it.
    virtual void SetStep(int step);

    virtual void PaintToWindow(platform::DeviceContext& dc);
    // Whether the window form shows the host's part of the window on its
    // own: what it draws, and where it draws nothing, the old page the
    // window still shows. Without an old picture it draws over what lies
    // beneath the host, and the windowed controls there paint first.
    virtual bool WindowFormOpaque() const { return OldPicture != nullptr; }
    virtual void PaintInto(TiBitmap24& target, const TiRect& rect);
    // One tick: the next step, or the finish.
    virtual bool Advance();
    // Adds the rule to the director of the pages host at or above Host.
    virtual void Start();
    virtual void Stop();

    // The rule of a started run, none when stopped or finished.
    TiRule* Rule() const { return rule_.Get(); }
    TiBitmap24* OldPicture = nullptr;
    TiBitmap24* NewPicture = nullptr;
    platform::Control* Host = nullptr;
    std::function<void(TiTransition*)> OnFinish;

protected:
    // Brings Step into 0..Steps through the step setter. False when there
    // is no step to draw (Steps below 1).
    bool NormalizeStep();
    // Stores the step without any repainting: for step setters that render
    // and invalidate by themselves.
    void StoreStep(int step) { step_ = step; }
    // extent * part / Steps, rounded half to even (Steps at least 1).
    int Portion(int extent, int part) const;
    // Whether the host repaints single rectangles (framework controls and
    // windowed controls); other hosts repaint whole.
    bool HostTakesRegions() const;
    // Repaints rect of the host (framework controls repaint only that part).
    void InvalidateHost(const TiRect& rect);
    void InvalidateHost();

private:
    int steps_ = 50;
    int step_ = 0;
    TiRuleHandle rule_;
};
