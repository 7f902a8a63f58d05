/*
 * Turns a fault kind into an exception whose message is the kind's plain wording.
 */
#include "numbers/ArithmeticFault.h"

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Overflow:
      return "overflow";
    case FaultKind::DivisionByZero:
      return "division by zero";
    case FaultKind::InvalidOperation:
      return "invalid operation";
  }
  // Reached only by a value outside the three enumerators, such as a cast integer.
  return "arithmetic fault";
}

ArithmeticFault::ArithmeticFault(FaultKind kind)
    : std::runtime_error(FaultKindName(kind)), kind_(kind) {}

void RaiseFault(FaultKind kind) {
  throw ArithmeticFault(kind);
}
