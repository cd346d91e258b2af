#pragma once

// A layout line as the composition receives it: whole-millimetre X and length,
// fractional-millimetre Y, all from the sheet's top-left corner.
struct LinePosition
{
    int X = 0;
    int L = 0;
    double Y = 0.0;
};
