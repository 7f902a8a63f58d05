#pragma once

// The cost sheets the model tests, the window tests and the benchmarks start
// from. Only the numbers and the model: no test framework, no Qt.
//
// Not the README's example, which types a raw material in (2.50, 1.2, 3 and
// 0.30, a cost of 3.3928): these sheets are set directly, with round figures.

#include "model/Module1.h"
#include "numbers/NumberText.h"

// Cost 3 a litre, taxes 21.03 % (the taxes dialog's figures), commission 5 %,
// freight 0.05 a litre: at a price of 10, an invoice of 7.897 and a
// contribution of 4.347 a litre.
inline void FolhaCusto3() {
  Module1::CustoLitro = ReadCurrency("3");
  Module1::TaxaImpostos = ReadCurrency("0.2103");
  Module1::TaxaComissao = ReadCurrency("0.05");
  Module1::FreteLitro = ReadCurrency("0.05");
}

// A fresh process's: every value zero, the stored invoice and contribution too.
inline void FolhaZerada() {
  using namespace Module1;
  CustoLitro = TaxaImpostos = TaxaComissao = FreteLitro = FaturaLitro = ContribLitro = Currency{};
}
