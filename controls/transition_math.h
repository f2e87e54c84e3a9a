#pragma once
// Rounding of the transitions' geometry: a product formed in integers,
// divided as a real and rounded to the nearest integer with halves going to
// the even neighbour. Done exactly in integers, so a value that is exactly
// a half is never pushed off it by floating-point error.
#include <cstdint>

// numerator / denominator rounded half to even; denominator > 0.
inline int RoundRatio(int64_t numerator, int64_t denominator) {
    int64_t quotient = numerator / denominator;
    int64_t remainder = numerator % denominator;
    if (remainder < 0) {  // floor division for negative numerators
        remainder += denominator;
        --quotient;
    }
    const int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}
