#pragma once

#include <gtest/gtest.h>

#include "model/Module1.h"
#include "numbers/NumberText.h"

// Starts every test from the cost sheet of a fresh process.
class CostSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { Zero(); }
  void TearDown() override { Zero(); }

  static void Zero() {
    using namespace Module1;
    CustoLitro = TaxaImpostos = TaxaComissao = FreteLitro = FaturaLitro = ContribLitro = Currency{};
  }

  // The sheet of the worked example: cost 3, taxes 21.03 %, commission 5 %, freight 0.05.
  static void ExampleSheet() {
    Module1::CustoLitro = ReadCurrency("3");
    Module1::TaxaImpostos = ReadCurrency("0.2103");
    Module1::TaxaComissao = ReadCurrency("0.05");
    Module1::FreteLitro = ReadCurrency("0.05");
  }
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
