#pragma once
// A control drawn through an effect mask whose alpha can fade it. The alpha
// actions read the alpha from AlphaMask and write it to every mask of
// AlphaMasks; the controls of the effects layer implement both.
#include <vector>

class TiEffectMask;

class TiAlphaMasked {
public:
    virtual ~TiAlphaMasked() = default;
    // The mask whose alpha the control shows; none when it has none.
    virtual TiEffectMask* AlphaMask() const = 0;
    // The masks a change of the alpha writes: the shown one, unless a
    // control fades several looks alike.
    virtual std::vector<TiEffectMask*> AlphaMasks() const {
        if (TiEffectMask* mask = AlphaMask()) return {mask};
        return {};
    }
};
