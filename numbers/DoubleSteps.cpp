#include "numbers/DoubleSteps.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>

namespace {

double CheckedResult(double r) {
  if (std::isnan(r)) RaiseFault(FaultKind::InvalidOperation);
  if (std::isinf(r)) RaiseFault(FaultKind::Overflow);
  return r;
}

// b^e rounded once, to the nearest double: MPFR's power is correctly rounded
// at the precision asked, and with the exponent range of a double and its
// subnormals it stands for a double's own rounding. The C library's pow is
// not: mingw-w64's is many units in the last place off for whole exponents,
// and an instalment price one cent off with it. The variables live on the
// stack (no allocation); the caller's exponent range is given back.
double CorrectlyRoundedPower(double b, double e) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(DBL_MIN_EXP - DBL_MANT_DIG + 1);  // the least subnormal is 2^-1074 = 0.1b*2^-1073
  mpfr_set_emax(DBL_MAX_EXP);
  MPFR_DECL_INIT(base, DBL_MANT_DIG);
  MPFR_DECL_INIT(exponent, DBL_MANT_DIG);
  MPFR_DECL_INIT(power, DBL_MANT_DIG);
  mpfr_set_d(base, b, MPFR_RNDN);  // exact: the same precision and range
  mpfr_set_d(exponent, e, MPFR_RNDN);
  const int inexact = mpfr_pow(power, base, exponent, MPFR_RNDN);
  mpfr_subnormalize(power, inexact, MPFR_RNDN);
  const double r = mpfr_get_d(power, MPFR_RNDN);  // exact, or an infinity past the range
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return r;
}

}  // namespace

double Power(double b, double e) {
  if (e == 0) return 1.0;  // any base, even an undefined one
  if (std::isnan(b) || std::isnan(e)) RaiseFault(FaultKind::InvalidOperation);
  if (b < 0 && std::trunc(e) != e) RaiseFault(FaultKind::InvalidOperation);  // no real power
  if (b == 0 && e < 0) RaiseFault(FaultKind::DivisionByZero);
  return CheckedResult(CorrectlyRoundedPower(b, e));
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
