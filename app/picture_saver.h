#pragma once
// Saves the house picture the presentation shows as a PNG file in the
// user's pictures folder (Ctrl+S or the Print key).
#include "platform/control.h"

class PictureSaver {
public:
    // Finds what it needs among the components of scene (by their names).
    explicit PictureSaver(platform::Component& scene);

    // True when the key was its own.
    bool KeyDown(int key, platform::ShiftState shift);

private:
    platform::Component& scene_;
};
