/*
 * Converts 8-bit sRGB colours to CIELAB and measures their CIEDE2000 difference. LabOf undoes the
 * sRGB transfer curve on each channel, applies the sRGB-to-XYZ matrix and divides by the D65
 * white. It then applies the CIELAB curve. Ciede2000 works only on the two Lab triples, and the
 * helpers handle the angle conversions and the hue angle.
 */
#include "app/colour_difference.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The D65 white of sRGB in XYZ.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

double Linear(int channel) {
    const double v = channel / 255.0;
    // Below the 0.04045 knee the curve is a straight line, and above it a 2.4 power. For example,
    // 255 gives 1.0 and 0 gives 0.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    // e and k are exact fractions, and both branches meet at t = e: the cube root of 216/24389 and
    // (8 + 16)/116 are both 6/29. The linear branch avoids the cube root's steep slope near 0.
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

double Degrees(double radians) { return radians * 180 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180; }

// The hue angle in degrees, 0..360; 0 for a grey.
double HueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

Lab LabOf(TColor colour) {
    // As the masks show, TColor keeps red in the low byte, green in the next byte and blue in bits
    // 16..23.
    const double r = Linear(colour & 0xFF), g = Linear((colour >> 8) & 0xFF), b = Linear((colour >> 16) & 0xFF);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double c_mean7 = std::pow((c1 + c2) / 2, 7);
    // g stretches a* for colours of low chroma. At a mean chroma of 0, g is 0.5, so a* is scaled
    // by 1.5. g falls toward 0 as the chroma rises well past 25.
    const double g = 0.5 * (1 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double h1 = HueAngle(first.b, a1), h2 = HueAngle(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // When either chroma is zero the hue is undefined, so dh stays 0, and dH with it.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double L_mean = (first.L + second.L) / 2;
    const double cp_mean = (cp1 + cp2) / 2;
    double h_mean = h1 + h2;
    // For two chromatic colours the mean hue takes the shorter arc. With hues 350 and 10, the gap
    // of 340 exceeds 180 and the sum 360 is not below 360, so the mean is 0, not 180. If either
    // colour is grey, the sum is kept, and the grey's hue is 0.
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            h_mean /= 2;
        else
            h_mean = h_mean < 360 ? (h_mean + 360) / 2 : (h_mean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(h_mean - 30)) + 0.24 * std::cos(Radians(2 * h_mean)) +
                     0.32 * std::cos(Radians(3 * h_mean + 6)) - 0.20 * std::cos(Radians(4 * h_mean - 63));
    const double L50 = (L_mean - 50) * (L_mean - 50);
    const double sL = 1 + 0.015 * L50 / std::sqrt(20 + L50);
    const double sC = 1 + 0.045 * cp_mean;
    const double sH = 1 + 0.015 * cp_mean * t;
    const double cp_mean7 = std::pow(cp_mean, 7);
    const double rC = 2 * std::sqrt(cp_mean7 / (cp_mean7 + std::pow(25.0, 7)));
    const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
    const double rT = -std::sin(Radians(2 * d_theta)) * rC;

    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}
