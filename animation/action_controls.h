#pragma once
// The concrete actions: a control's position, its size, its scroll offset,
// and the transparency of an effect control's mask.
#include <vector>

#include "animation/action.h"

class TiEffectMask;

// Moves a control along the straight line from where it stands to (X, Y),
// with the tween's profile along the distance.
class TiActionPosition : public TiAction {
public:
    explicit TiActionPosition(platform::Component* owner = nullptr);

    int X() const { return x_; }
    void SetX(int value) { x_ = value; }
    int Y() const { return y_; }
    void SetY(int value) { y_ = value; }

    bool Accepts(const platform::Persistent* object) const override;
    void Capture() override;
    void ApplyNow() override;
    std::string Description() const override;

protected:
    void Prepare() override;
    void ApplyStep() override;
    std::unique_ptr<TiAction> CreateBlank() const override;
    // The pair the kind moves, read from and written to the target.
    virtual void ReadPair(int& x, int& y) const;
    virtual void WritePair(int x, int y);

private:
    int x_ = 0;
    int y_ = 0;
    double speed_x_ = 0, acceleration_x_ = 0;
    double speed_y_ = 0, acceleration_y_ = 0;
};

// Width := X, Height := Y.
class TiActionSize : public TiActionPosition {
public:
    using TiActionPosition::TiActionPosition;
    void ApplyNow() override;
    std::string Description() const override;

protected:
    std::unique_ptr<TiAction> CreateBlank() const override;
    void ReadPair(int& x, int& y) const override;
    void WritePair(int x, int y) override;
};

// ScrollX := X, ScrollY := Y of a framework control.
class TiActionScroll : public TiActionPosition {
public:
    using TiActionPosition::TiActionPosition;
    bool Accepts(const platform::Persistent* object) const override;
    void ApplyNow() override;
    std::string Description() const override;

protected:
    std::unique_ptr<TiAction> CreateBlank() const override;
    void ReadPair(int& x, int& y) const override;
    void WritePair(int x, int y) override;
};

// The Alpha of an effect control's mask (of every state's mask for the
// buttons that have several).
class TiActionAlpha : public TiAction {
public:
    explicit TiActionAlpha(platform::Component* owner = nullptr);

    int Amount() const { return amount_; }
    void SetAmount(int value) { amount_ = value; }

    bool Accepts(const platform::Persistent* object) const override;
    void Capture() override;
    void ApplyNow() override;
    std::string Description() const override;

protected:
    void Prepare() override;
    void ApplyStep() override;
    std::unique_ptr<TiAction> CreateBlank() const override;

private:
    void WriteAlpha(int value);

    int amount_ = 0;
    TiTween tween_;
};

// The mask whose Alpha an alpha action reads from object, and the masks it
// writes (none for an object it does not accept).
TiEffectMask* AlphaMaskOf(platform::Persistent* object);
std::vector<TiEffectMask*> AlphaMasksToWrite(platform::Persistent* object);
