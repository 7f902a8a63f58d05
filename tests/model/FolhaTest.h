#pragma once

#include <gtest/gtest.h>

#include "model/Module1.h"
#include "numbers/NumberText.h"
#include "tests/FolhaDoExemplo.h"

// Starts every test from the cost sheet of a fresh process.
class CostSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { FolhaZerada(); }
  void TearDown() override { FolhaZerada(); }
};

template <class F>
void ExpectFault(FaultKind kind, F&& f) {
  try {
    f();
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), kind) << fault.what();
  }
}

inline Currency C(const char* text) {
  return ReadCurrency(text);
}
