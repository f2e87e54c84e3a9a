#pragma once
// Colour differences as the eye sees them: sRGB colours in CIELAB (D65
// white, the sRGB transfer curve undone) compared by CIEDE2000, the
// difference the paint trade uses to name the nearest colour of a chart.
#include "platform/color.h"

struct Lab {
    double L = 0, a = 0, b = 0;
};

// The CIELAB coordinates of an sRGB colour.
Lab LabOf(TColor colour);

// The CIEDE2000 difference of two CIELAB colours (kL = kC = kH = 1).
double Ciede2000(const Lab& first, const Lab& second);
