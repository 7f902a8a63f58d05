#pragma once

#include "numbers/ArithmeticFault.h"

// The plain double steps of the formulas, each tested: x/0 is a division by
// zero, 0/0 (or any other undefined result) an invalid operation, a result
// beyond the double range an overflow. No infinity or NaN ever flows on.
double DoubleAdd(double a, double b);
double DoubleSub(double a, double b);
double DoubleMul(double a, double b);
double DoubleDiv(double a, double b);

namespace Zorvan {

// b raised to e. Any b to the power 0 is 1; a negative b takes whole powers.
double Power(double b, double e);

}  // namespace Zorvan
