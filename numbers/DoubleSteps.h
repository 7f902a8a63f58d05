#pragma once

#include <cstdint>

#include "numbers/ArithmeticFault.h"

// The plain double steps of the formulas, each tested: x/0 is a division by
// zero, 0/0 (or any other undefined result) an invalid operation, a result
// beyond the double range an overflow. No infinity or NaN ever flows on.
double DoubleAdd(double a, double b);
double DoubleSub(double a, double b);
double DoubleMul(double a, double b);
double DoubleDiv(double a, double b);

using single = float;  // the precision of the prices and ratios shown

// b raised to e, correctly rounded: the double nearest the exact power, the
// same bits on every platform. Any b to the power 0 is 1; a negative b takes
// whole powers.
double Power(double b, double e);

// A double's narrowing steps, rounding to the nearest: a single past FLT_MAX,
// or a whole number past the 16-bit range, is an overflow; NaN an invalid
// operation.
single DoubleToSingle(double x);         // nearest single
std::int16_t DoubleToInteger(double x);  // nearest whole, ties to even
