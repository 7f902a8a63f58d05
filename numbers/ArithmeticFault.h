#pragma once

#include <stdexcept>

// The one failure of every checked numeric step. Nothing in the numbers or
// the model catches it: the handler in which it arises stops at the faulting
// step, and the windows report it to the user by its kind.
enum class FaultKind { Overflow, DivisionByZero, InvalidOperation };

class ArithmeticFault : public std::runtime_error {
 public:
  explicit ArithmeticFault(FaultKind kind);
  FaultKind kind() const noexcept { return kind_; }

 private:
  FaultKind kind_;
};

// The kind in plain words: "overflow", "division by zero", "invalid operation".
const char* FaultKindName(FaultKind kind);

// Throws the fault of the given kind; one place to break on in a debugger.
[[noreturn]] void RaiseFault(FaultKind kind);
