/*
 * Wraps floating-point steps so that an undefined or out-of-range result throws instead of
 * travelling on as NaN or infinity. The arithmetic passes its results through CheckedResult; the
 * narrowing functions test the value before the cast.
 */
#include "numbers/DoubleSteps.h"

#include <cfloat>
#include <cmath>

namespace {

double CheckedResult(double r) {
  if (std::isnan(r)) RaiseFault(FaultKind::InvalidOperation);
  if (std::isinf(r)) RaiseFault(FaultKind::Overflow);
  return r;
}

}  // namespace

double Power(double b, double e) {
  if (std::isnan(b) || std::isnan(e)) RaiseFault(FaultKind::InvalidOperation);
  // Tested ahead of the base, so 0 to the power 0 gives 1, not a fault.
  if (e == 0) return 1.0;
  if (b < 0 && std::trunc(e) != e) RaiseFault(FaultKind::InvalidOperation);  // no real power
  if (b == 0 && e < 0) RaiseFault(FaultKind::DivisionByZero);
  return CheckedResult(std::pow(b, e));
}

double DoubleAdd(double a, double b) {
  return CheckedResult(a + b);
}

double DoubleSub(double a, double b) {
  return CheckedResult(a - b);
}

double DoubleMul(double a, double b) {
  return CheckedResult(a * b);
}

double DoubleDiv(double a, double b) {
  // Sorted out before dividing, because CheckedResult would report the infinity of x/0 as an
  // overflow.
  if (b == 0)
    RaiseFault(a == 0 || std::isnan(a) ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
  return CheckedResult(a / b);
}

single DoubleToSingle(double x) {
  if (std::isnan(x)) RaiseFault(FaultKind::InvalidOperation);
  if (std::fabs(x) > static_cast<double>(FLT_MAX)) RaiseFault(FaultKind::Overflow);
  return static_cast<single>(x);
}

std::int16_t DoubleToInteger(double x) {
  if (std::isnan(x)) RaiseFault(FaultKind::InvalidOperation);
  const double whole = std::nearbyint(x);
  // The range applies after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
  // overflows.
  if (!(whole >= -32768.0 && whole <= 32767.0)) RaiseFault(FaultKind::Overflow);
  return static_cast<std::int16_t>(whole);
}
