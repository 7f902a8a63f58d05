#pragma once

// The cost sheets the model tests, the window tests and the benchmarks start
// from. Only the numbers and the model: no test framework, no Qt.

#include "model/Module1.h"
#include "numbers/NumberText.h"

// The worked example's: cost 3, taxes 21.03 %, commission 5 %, freight 0.05
// a litre.
inline void FolhaDoExemplo() {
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
