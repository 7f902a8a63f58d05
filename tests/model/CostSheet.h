/*
 * Zeroes the shared Module1 amounts around each test, so none inherits another's cost sheet, and
 * offers helpers for expected faults and typed amounts.
 */
#pragma once

#include <gtest/gtest.h>

#include "model/Module1.h"
#include "numbers/NumberText.h"
#include "tests/FolhaDoExemplo.h"

// Starts every test from the cost sheet of a fresh process.
class CostSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { Zero(); }
  void TearDown() override { Zero(); }

  static void Zero() {
    using namespace Module1;
    CustoLitro = TaxaImpostos = TaxaComissao = FreteLitro = FaturaLitro = ContribLitro = Currency{};
  }
};

template <class F>
void ExpectFault(FaultKind kind, F&& f) {
  try {
    f();
    // ADD_FAILURE records the failure without throwing; an exception of another type leaves this
    // helper uncaught.
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), kind) << fault.what();
  }
}

inline Currency C(const char* text) {
  return ReadCurrency(text);
}
