#pragma once

#include <cmath>

// Every millimetre-to-device conversion rounds to the nearest integer with
// halves going to the even neighbour (the way Delphi's Round behaves).
// qRound rounds halves away from zero and must not be used for these.
inline int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default FE_TONEAREST mode is ties-to-even
}

// The same rounding kept in floating point, for values that need not fit an int.
inline double roundHalfEvenReal(double v)
{
    return std::nearbyint(v);
}
