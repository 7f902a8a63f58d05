#include "numbers/DoubleSteps.h"

#include <cfloat>
#include <cmath>

using Zorvan::Fault;
using Zorvan::single;

namespace {

double CheckedResult(double r) {
  if (std::isnan(r)) Fault(FaultKind::InvalidOperation);
  if (std::isinf(r)) Fault(FaultKind::Overflow);
  return r;
}

}  // namespace

double Zorvan::Power(double b, double e) {
  if (std::isnan(b) || std::isnan(e)) Fault(FaultKind::InvalidOperation);
  if (e == 0) return 1.0;
  if (b < 0 && std::trunc(e) != e) Fault(FaultKind::InvalidOperation);  // no real power
  if (b == 0 && e < 0) Fault(FaultKind::DivisionByZero);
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
  if (b == 0)
    Fault(a == 0 || std::isnan(a) ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
  return CheckedResult(a / b);
}

single DoubleToSingle(double x) {
  if (std::isnan(x)) Fault(FaultKind::InvalidOperation);
  if (std::fabs(x) > static_cast<double>(FLT_MAX)) Fault(FaultKind::Overflow);
  return static_cast<single>(x);
}

std::int16_t DoubleToInteger(double x) {
  if (std::isnan(x)) Fault(FaultKind::InvalidOperation);
  const double whole = std::nearbyint(x);
  if (!(whole >= -32768.0 && whole <= 32767.0)) Fault(FaultKind::Overflow);
  return static_cast<std::int16_t>(whole);
}
