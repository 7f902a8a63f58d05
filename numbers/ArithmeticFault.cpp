#include "numbers/ArithmeticFault.h"

namespace {
const char* WhatOf(FaultKind kind) {
  switch (kind) {
    case FaultKind::Overflow:
      return "overflow";
    case FaultKind::DivisionByZero:
      return "division by zero";
    case FaultKind::InvalidOperation:
      return "invalid operation";
  }
  return "arithmetic fault";
}
}  // namespace

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(WhatOf(kind)), kind_(kind) {}

void Fault(FaultKind kind) {
  throw ArithmeticFault(kind);
}
