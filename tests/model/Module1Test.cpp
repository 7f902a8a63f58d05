#include "FolhaTest.h"

namespace {

TEST(ValidityRules, BoundsApplyToTheRoundedValue) {
  const struct {
    const char* typed;  // as typed into its field
    bool perda, peso, custo, taxa;
  } rows[] = {
      // text      loss%  weight cost   rate%
      {"0", true, false, false, true},
      {"-0.01", false, false, false, false},
      {"99.99", true, false, true, true},
      {"99.999", false, false, true, false},  // reads as 1.0000 once rounded
      {"100", false, false, true, false},
      {"10", true, true, true, true},
      {"10.0001", true, false, true, true},
      {"0.0001", true, true, true, true},
  };
  for (const auto& r : rows) {
    // Loss and rates are typed in per cent; weight and cost as plain numbers.
    EXPECT_EQ(PerdaValida(ReadPercent(r.typed)), r.perda) << r.typed;
    EXPECT_EQ(TaxaValida(ReadPercent(r.typed)), r.taxa) << r.typed;
    EXPECT_EQ(PesoEspecificoValido(ReadCurrency(r.typed)), r.peso) << r.typed;
    EXPECT_EQ(CustoKgValido(ReadCurrency(r.typed)), r.custo) << r.typed;
    EXPECT_EQ(PrecoValido(ReadCurrency(r.typed)), r.custo) << r.typed;  // both above zero
  }
}

TEST(CalculaCustoLitro, RoundsTheProductThenTheQuotient) {
  const struct {
    const char *custoKg, *peso, *perda, *embalagem, *custoLitro;
  } rows[] = {
      {"2.50", "1.2", "3", "0.30", "3.3928"},  // 3 / 0.97 = 3.0927835...
      {"2.50", "1.2", "0", "0.30", "3.3"},     // no loss: K x W + E
      {"1", "1", "99.99", "0", "10000"},       // D = 0.0001
      {"0.0001", "0.4", "0", "0.25", "0.25"},  // K x W rounds to zero
      {"1", "1", "0", "-2", "-1"},             // packaging is never tested
      {"1.234", "5.678", "0", "0", "7.0067"},
  };
  for (const auto& r : rows) {
    MateriaPrima materia;
    materia.custoKg = C(r.custoKg);
    materia.pesoEspecifico = C(r.peso);
    materia.perda = ReadPercent(r.perda);
    materia.embalagem = C(r.embalagem);
    EXPECT_EQ(CalculaCustoLitro(materia), C(r.custoLitro))
        << r.custoKg << " " << r.peso << " " << r.perda << " " << r.embalagem;
  }
}

TEST(CalculaCustoLitro, FaultsWhenTheCostLeavesTheRange) {
  // 10^14 per kg, weight 10: the product leaves the Currency range.
  MateriaPrima materia;
  materia.custoKg = C("100000000000000");
  materia.pesoEspecifico = C("10");
  ExpectFault(FaultKind::Overflow, [&] { CalculaCustoLitro(materia); });
  // A large product that a loss of 99.99 % multiplies by 10,000.
  materia.custoKg = C("1000000000000");
  materia.pesoEspecifico = C("1");
  materia.perda = ReadPercent("99.99");
  ExpectFault(FaultKind::Overflow, [&] { CalculaCustoLitro(materia); });
}

TEST(SomaImpostos, AddsExactly) {
  EXPECT_EQ(SomaImpostos(ReadPercent("18"), ReadPercent("2.65"), ReadPercent("0.38")), C("0.2103"));
  EXPECT_EQ(SomaImpostos(ReadPercent("-5"), ReadPercent("10"), ReadPercent("0")), C("0.05"));
  EXPECT_FALSE(TaxaValida(SomaImpostos(ReadPercent("50"), ReadPercent("30"), ReadPercent("20"))));
}

}  // namespace
