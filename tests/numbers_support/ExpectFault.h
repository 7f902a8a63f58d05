#pragma once

// For GoogleTest programs: `f` must stop with the fault of this kind.

#include <gtest/gtest.h>

#include "numbers/ArithmeticFault.h"

template <class F>
void ExpectFault(FaultKind kind, F&& f) {
  try {
    f();
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), kind) << fault.what();
  }
}
